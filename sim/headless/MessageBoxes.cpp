// Message boxes and the input box, answered from the script.
#include "sim/headless/DesktopState.h"

namespace torvik::headless {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

std::string IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None: return "none";
        case MsgIcon::Critical: return "critical";
        case MsgIcon::Question: return "question";
        case MsgIcon::Exclamation: return "exclamation";
        case MsgIcon::Information: return "information";
    }
    return "none";
}

std::string ButtonsName(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK: return "ok";
        case MsgButtons::OKCancel: return "okcancel";
        case MsgButtons::YesNo: return "yesno";
        case MsgButtons::YesNoCancel: return "yesnocancel";
    }
    return "ok";
}

// These words serve twice: as the event's "answer" field and, through ButtonNamed, as what a
// scripted answer must say, so changing one breaks the scripts that use it.
std::string AnswerName(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::OK: return "ok";
        case MsgAnswer::Cancel: return "cancel";
        case MsgAnswer::Yes: return "yes";
        case MsgAnswer::No: return "no";
    }
    return "ok";
}

// The list decides which answers a script may give and, by its length, whether the box can close
// without one.
std::vector<MsgAnswer> ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK: return {MsgAnswer::OK};
        case MsgButtons::OKCancel: return {MsgAnswer::OK, MsgAnswer::Cancel};
        case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
        case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    }
    return {MsgAnswer::OK};
}

// The match is exact and case-sensitive, and limited to the box's own buttons: "cancel" is found
// for OKCancel but not for YesNo.
std::optional<MsgAnswer> ButtonNamed(MsgButtons buttons, const std::string& name) {
    for (MsgAnswer button : ButtonsOf(buttons))
        if (AnswerName(button) == name) return button;
    return std::nullopt;
}

}  // namespace

// Past the failure check each path records the box once, with an "answer" field only when it was
// answered. When a lone OK button answers by itself, the next action stays in the script for a
// later step.
MsgAnswer HeadlessDesktop::MessageBox(const platform::MessageBoxSpec& spec) {
    detail::DesktopState& state = *state_;
    state.ThrowIfFailed();
    Event event{"msgbox",
                {{"text", spec.text},
                 {"icon", IconName(spec.icon)},
                 {"buttons", ButtonsName(spec.buttons)},
                 {"title", spec.title}}};
    if (spec.helpTopic != 0) event.fields.emplace_back("help", std::to_string(spec.helpTopic));

    const Action* next = state.Next();
    MsgAnswer answer = MsgAnswer::OK;
    if (next && next->kind == Action::Kind::Answer) {
        // An answer that comes next is binding even for a box with only OK: "yes" there fails the
        // run instead of falling back to OK.
        const std::optional<MsgAnswer> chosen = ButtonNamed(spec.buttons, next->argument);
        if (!chosen) {
            // Recorded before Fail, which does not return, so the events still show the box that
            // ended the run.
            state.Record(std::move(event));
            state.Fail(Describe(*next) + ": the message box \"" + spec.text +
                       "\" has no button " + next->argument + " (buttons " +
                       ButtonsName(spec.buttons) + ")");
        }
        state.Take();
        answer = *chosen;
    } else if (ButtonsOf(spec.buttons).size() > 1) {
        state.Record(std::move(event));
        state.Fail("the message box \"" + spec.text +
                   "\" asks a question and no answer is scripted");
    }
    event.fields.emplace_back("answer", AnswerName(answer));
    state.Record(std::move(event));
    return answer;
}

// The default text is only recorded, not used as the answer: accepting it takes an input that
// spells it out. A cancel returns empty text, just as an input with an empty argument does, so the
// caller cannot tell the two apart.
std::string HeadlessDesktop::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
    detail::DesktopState& state = *state_;
    state.ThrowIfFailed();
    Event event{"inputbox", {{"prompt", prompt}, {"title", title}, {"default", defaultText}}};
    const Action* next = state.Next();
    if (!next || (next->kind != Action::Kind::Input && next->kind != Action::Kind::InputCancel)) {
        state.Record(std::move(event));
        state.Fail("the input box \"" + prompt + "\" has no input or input-cancel scripted");
    }
    // Held as a copy, since its kind and argument are read after the action has been taken from
    // the script.
    const Action action = state.Take();
    const std::string answer = action.kind == Action::Kind::Input ? action.argument : std::string();
    event.fields.emplace_back("answer", answer);
    state.Record(std::move(event));
    return answer;
}

}  // namespace torvik::headless
