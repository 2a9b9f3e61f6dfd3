// The state of one simulated DOORS, shared by the World that owns it and the automation objects
// that the desktop handed out (which hold it weakly: once the world is gone they are
// disconnected).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/Headless.h"
#include "sim/doors/Model.h"

namespace torvik::sim::doors {

struct WorldState {
    ScriptEngine engine = ScriptEngine::Interpreter;
    // Ascending fromMs; ready from the start unless the world says otherwise, and an empty
    // timeline shows no DOORS window ever.
    std::vector<TimelineEntry> timeline{{0, WindowState::Ready}};
    std::vector<Module> modules;          // the database, in DOORS's order
    std::vector<Fault> faults;

    std::uint64_t calls = 0;  // automation calls received
    std::string result;       // the automation result text, shared by every object
    std::vector<ScriptRun> runs;
    std::function<void(const ScriptRun&)> runSink;
    std::uint64_t exportFiles = 0;  // export files named so far

    torvik::headless::HeadlessDesktop* desktop = nullptr;  // set while installed
    std::uint32_t installedAtMs = 0;

    // Null when the database has no module of exactly that name.
    Module* FindModule(std::string_view fullName);
    // Virtual milliseconds since installation; 0 when not installed.
    std::uint32_t ElapsedMs() const;
    WindowState StateNow() const;
};

}  // namespace torvik::sim::doors
