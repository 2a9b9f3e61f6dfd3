// The inside of the headless desktop, shared by its configuration, its desktop services and its
// form runner.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "sim/headless/Headless.h"
#include "sim/headless/ScratchFolder.h"

namespace torvik::headless::detail {

// A timer of an open form as the runner sees it: armed while the timer is enabled with a
// positive interval, due at base + interval, where base is when it was armed or last fired.
struct TimerSlot {
    platform::Timer* timer = nullptr;
    bool armed = false;
    std::int32_t interval = 0;
    std::uint64_t base = 0;
    std::uint64_t Due() const { return base + static_cast<std::uint64_t>(interval); }
};

struct OpenForm {
    platform::Form* form = nullptr;
    std::vector<TimerSlot> timers;  // in the order of the form's controls
};

struct DesktopState {
    explicit DesktopState(std::uint32_t startMs) : now(startMs) {}

    std::deque<Action> script;
    std::optional<std::string> failure;
    std::vector<Event> events;
    std::function<void(const Event&)> eventSink;
    std::function<void(const platform::Form&)> formCloseHook;
    std::function<void(const platform::Control&)> refreshHook;
    std::function<void(const platform::Form&)> stuckHook;
    std::function<void(const platform::Form&)> formChangeHook;
    std::vector<SelfAnsweringButton> selfAnswering;

    std::uint64_t now;
    std::uint32_t idleLimitMs = kDefaultIdleLimitMs;
    std::uint64_t idleMs = 0;  // idle time since the last action taken from the script
    int handlersRunning = 0;
    std::vector<OpenForm> openForms;  // the topmost last

    std::string clipboard;
    PointerPosition pointer;
    std::function<std::vector<Window>(std::uint32_t)> windowSource;
    platform::WindowHandle foreground = 0;

    std::string appDataRoot;
    platform::FolderStatus appDataStatus = platform::FolderStatus::Ok;
    std::optional<std::string> tempFolder;
    std::string libraryFolder = "/opt/quenrow";
    std::map<std::string, std::string> settings;
    ScratchFolder scratch;

    void Record(Event event);
    // Remembers the run's first failure and raises it.
    [[noreturn]] void Fail(const std::string& message);
    void ThrowIfFailed() const;
    const Action* Next() const { return script.empty() ? nullptr : &script.front(); }
    Action Take();
};


// Runs an event handler of the topmost open form, then looks at its timers again.
void Dispatch(DesktopState& state, const std::function<void()>& handler);

// Carries out a control or form action on the topmost open form.
void ApplyAction(HeadlessDesktop& desktop, DesktopState& state, platform::Form& form,
                 const Action& action);

}  // namespace torvik::headless::detail
