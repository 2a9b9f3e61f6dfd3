#include "platform/linux/DesktopState.h"

namespace torvik::headless::detail {

void DesktopState::Record(Event event) {
    events.push_back(std::move(event));
    // The argument has been moved from, so the sink gets the stored event.
    if (eventSink) eventSink(events.back());
}

void DesktopState::Fail(const std::string& message) {
    if (!failure) failure = message;
    throw ScriptError(*failure);
}

void DesktopState::ThrowIfFailed() const {
    if (failure) throw ScriptError(*failure);
}

Action DesktopState::Take() {
    // The script must not be empty here.
    Action action = std::move(script.front());
    script.pop_front();
    idleMs = 0;
    return action;
}

std::string Describe(const Action& action) {
    if (action.lineNumber > 0)
        return "line " + std::to_string(action.lineNumber) + ": " + action.text;
    switch (action.kind) {
        case Action::Kind::Wait: return "wait " + std::to_string(action.waitMs);
        case Action::Kind::Answer: return "answer " + action.argument;
        case Action::Kind::Input: return "input " + action.argument;
        case Action::Kind::InputCancel: return "input-cancel";
        case Action::Kind::Control: break;
    }
    std::string words = action.form;
    for (const std::string* word : {&action.control, &action.verb, &action.argument})
        if (!word->empty()) words += " " + *word;
    return words;
}

}  // namespace torvik::headless::detail
