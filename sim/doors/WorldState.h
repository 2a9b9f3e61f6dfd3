// The state of one simulated DOORS, shared by the World that owns it and the automation objects
// that the desktop handed out (which hold it weakly: once the world is gone they are
// disconnected).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/doors/Model.h"
#include "sim/headless/Headless.h"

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

    // Where the world runs, set while it is started: the desktop's clock (milliseconds) and its
    // temporary folder, which receives the export files.
    struct Surroundings {
        std::function<std::uint32_t()> now;
        std::function<std::string()> tempFolder;
    };
    std::optional<Surroundings> surroundings;
    std::uint32_t startedAtMs = 0;
    // Undoes what Install registered on the headless desktop; empty when nothing is registered.
    std::function<void()> uninstall;

    // Null when the database has no module of exactly that name.
    Module* FindModule(std::string_view fullName);
    // Milliseconds since the start; 0 when not started.
    std::uint32_t ElapsedMs() const;
    WindowState StateNow() const;
};

}  // namespace torvik::sim::doors
