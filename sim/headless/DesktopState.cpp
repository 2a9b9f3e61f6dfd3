/*
 * Keeps the run's event log, its first failure and its queue of scripted actions.
 */
#include "sim/headless/DesktopState.h"

namespace torvik::headless::detail {

void DesktopState::Record(Event event) {
    events.push_back(std::move(event));
    if (eventSink) eventSink(events.back());
}

void DesktopState::Fail(const std::string& message) {
    if (!failure) failure = message;
    throw ScriptError(*failure);
}

void DesktopState::ThrowIfFailed() const {
    if (failure) throw ScriptError(*failure);
}

// The script must not be empty: front() needs an element, so check Next() first.
Action DesktopState::Take() {
    Action action = std::move(script.front());
    script.pop_front();
    idleMs = 0;
    return action;
}

}  // namespace torvik::headless::detail
