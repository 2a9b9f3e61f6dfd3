// The modal form runner: the loop of an open form, its timers on the virtual clock, and the
// keys and pop-up menus that its handlers use.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "sim/headless/DesktopState.h"

namespace torvik::headless {

using detail::DesktopState;
using detail::OpenForm;
using detail::TimerSlot;
using platform::Form;

namespace {

// Arms the topmost form's timers that were enabled (or given a new interval) since the last
// look, at the current time, and disarms those that were disabled.
void SyncTimers(DesktopState& state) {
    if (state.openForms.empty()) return;
    for (TimerSlot& slot : state.openForms.back().timers) {
        const bool active = slot.timer->enabled && slot.timer->interval > 0;
        if (!active) {
            slot.armed = false;
        } else if (!slot.armed || slot.interval != slot.timer->interval) {
            slot.armed = true;
            slot.interval = slot.timer->interval;
            slot.base = state.now;
        }
    }
}

OpenForm OpenFormOf(Form& form) {
    OpenForm open{&form, {}};
    for (platform::Control* control : form.Controls())
        if (control->Kind() == platform::ControlKind::Timer)
            open.timers.push_back({static_cast<platform::Timer*>(control)});
    return open;
}

// The topmost form's armed timer that comes due first; the first in control order on a tie.
std::optional<std::size_t> NextTimer(const DesktopState& state) {
    std::optional<std::size_t> next;
    const std::vector<TimerSlot>& timers = state.openForms.back().timers;
    for (std::size_t i = 0; i < timers.size(); ++i)
        if (timers[i].armed && (!next || timers[i].Due() < timers[*next].Due())) next = i;
    return next;
}

// Lets time pass up to `target`, firing the topmost form's timers as they come due; stops
// early when the form closes.
void AdvanceTo(DesktopState& state, std::uint64_t target) {
    Form& form = *state.openForms.back().form;
    while (form.IsOpen()) {
        const std::optional<std::size_t> next = NextTimer(state);
        TimerSlot* slot = next ? &state.openForms.back().timers[*next] : nullptr;
        if (!slot || slot->Due() > target) {
            state.now = std::max(state.now, target);
            return;
        }
        state.now = std::max(state.now, slot->Due());
        slot->base = state.now;
        // The handler may open nested forms, which moves the slots: take the handler first.
        const std::function<void()> tick = slot->timer->Tick;
        detail::Dispatch(state, tick);
    }
}

std::string IdleMessage(const Form& form) {
    return "form " + form.Name() + " is left open with no action scripted for it";
}

bool IsOpenBelow(const DesktopState& state, const std::string& formName) {
    return std::any_of(state.openForms.begin(), state.openForms.end() - 1,
                       [&](const OpenForm& open) { return open.form->Name() == formName; });
}

// Why the topmost form cannot go on: nothing is scripted for it and no timer is waiting.
std::string StuckMessage(const DesktopState& state, const Form& form, const Action* next) {
    if (!next) return IdleMessage(form);
    const std::string waiting = ", while form " + form.Name() + " waits for a user action";
    switch (next->kind) {
        case Action::Kind::Answer:
            return Describe(*next) + ": answer " + next->argument +
                   " with no message box open" + waiting;
        case Action::Kind::Input:
        case Action::Kind::InputCancel:
            return Describe(*next) + ": input with no input box open" + waiting;
        case Action::Kind::Control:
        case Action::Kind::Wait: break;
    }
    return IdleMessage(form) + "; " + Describe(*next) + " is for form " + next->form +
           (IsOpenBelow(state, next->form) ? ", which waits below it" : ", which is not open");
}

// Whether a list holds a row of that text.
bool HasRow(const platform::Control& control, const std::string& text) {
    auto has = [&](const std::vector<std::string>& items) {
        return std::find(items.begin(), items.end(), text) != items.end();
    };
    switch (control.Kind()) {
        case platform::ControlKind::ListBox: return has(static_cast<const platform::ListBox&>(control).items);
        case platform::ControlKind::ComboBox: return has(static_cast<const platform::ComboBox&>(control).items);
        case platform::ControlKind::ListView: {
            const auto& rows = static_cast<const platform::ListView&>(control).rows;
            return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.text == text; });
        }
        default: return true;
    }
}

// A user waits while the form's timers still run for what the action needs: a disabled control
// to come alive, as the progress window's Close button at the end of a transfer, or a row to
// appear, as a module in the list that the module dialog refreshes.
bool WaitsForTimer(const Form& form, const Action& action) {
    const platform::Control* control = form.FindControl(action.control);
    if (!control) return false;
    if (!control->enabled) return true;
    return action.verb == "select" && !action.argument.empty() && action.argument.front() != '#' &&
           !HasRow(*control, action.argument);
}

// Why the topmost form is still open when its timers have run for the idle limit.
std::string IdleLimitMessage(const DesktopState& state, const Form& form, const Action* next) {
    if (!next) return IdleMessage(form);
    if (next->kind != Action::Kind::Control || next->form != form.Name() || !WaitsForTimer(form, *next))
        return IdleMessage(form) + " (the next action is " + Describe(*next) + ")";
    return WaitedInVainMessage(*next, !form.FindControl(next->control)->enabled, state.idleLimitMs);
}

// Shows the form to the change hook after a user action, unless the action closed it.
void ShowChange(const DesktopState& state, const Form& form) {
    if (state.formChangeHook && form.IsOpen()) state.formChangeHook(form);
}

// Shows the form to the stuck hook while it is still open, then ends the run.
[[noreturn]] void FailStuck(DesktopState& state, const Form& form, const std::string& message) {
    if (state.stuckHook) state.stuckHook(form);
    state.Fail(message);
}

// The form's self-answering button when the user could press it now; nothing otherwise.
std::optional<Action> SelfAnswer(const DesktopState& state, const Form& form) {
    for (const SelfAnsweringButton& self : state.selfAnswering) {
        if (self.form != form.Name()) continue;
        const platform::Control* button = form.FindControl(self.button);
        if (button && button->Kind() == platform::ControlKind::Button && button->enabled && button->visible) {
            Action click;
            click.form = self.form;
            click.control = self.button;
            click.verb = "click";
            return click;
        }
    }
    return std::nullopt;
}

// One turn of the loop of the topmost form.
void Step(HeadlessDesktop& desktop, DesktopState& state, Form& form) {
    const Action* next = state.Next();
    if (next && next->kind == Action::Kind::Control && next->form == form.Name() &&
        !(WaitsForTimer(form, *next) && NextTimer(state))) {
        const Action action = state.Take();
        detail::ApplyAction(desktop, state, form, action);
        ShowChange(state, form);
        return;
    }
    if (next && next->kind == Action::Kind::Wait) {
        const Action action = state.Take();
        AdvanceTo(state, state.now + action.waitMs);
        return;
    }
    if (const std::optional<std::size_t> timer = NextTimer(state)) {
        const std::uint64_t due = std::max(state.now, state.openForms.back().timers[*timer].Due());
        const std::uint64_t idle = state.idleMs + (due - state.now);
        if (idle > state.idleLimitMs) FailStuck(state, form, IdleLimitMessage(state, form, next));
        state.idleMs = idle;
        AdvanceTo(state, due);
        return;
    }
    if (const std::optional<Action> self = SelfAnswer(state, form)) {
        detail::ApplyAction(desktop, state, form, *self);
        return ShowChange(state, form);
    }
    FailStuck(state, form, StuckMessage(state, form, next));
}

// Takes the form off the stack of open forms however RunModal ends; a run that ends in an
// error leaves the form closed.
class OpenFormScope {
public:
    OpenFormScope(DesktopState& state, Form& form) : state_(state), form_(form) {
        state_.openForms.push_back(OpenFormOf(form));
    }
    OpenFormScope(const OpenFormScope&) = delete;
    OpenFormScope& operator=(const OpenFormScope&) = delete;
    ~OpenFormScope() {
        state_.openForms.pop_back();
        form_.Unload();
    }

private:
    DesktopState& state_;
    Form& form_;
};

class HandlerScope {
public:
    explicit HandlerScope(DesktopState& state) : state_(state) { ++state_.handlersRunning; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    ~HandlerScope() { --state_.handlersRunning; }

private:
    DesktopState& state_;
};

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

namespace detail {

void Dispatch(DesktopState& state, const std::function<void()>& handler) {
    if (handler) {
        HandlerScope running(state);
        handler();
    }
    SyncTimers(state);
    state.ThrowIfFailed();
}

}  // namespace detail

void HeadlessDesktop::RunModal(Form& form) {
    // Keep the state alive even if a handler resets the desktop.
    const std::shared_ptr<DesktopState> keep = state_;
    DesktopState& state = *keep;
    if (!form.IsOpen()) throw std::logic_error("RunModal needs a form that ShowModal opened");
    SyncTimers(state);  // the parent's timers as they stand when the nested form opens
    {
        OpenFormScope scope(state, form);
        state.ThrowIfFailed();
        detail::Dispatch(state, [&form] { form.Form_Load(); });
        state.Record({"form-open", {{"form", form.Name()}, {"caption", form.caption}}});
        ShowChange(state, form);
        while (form.IsOpen()) Step(*this, state, form);
    }
    state.Record({"form-close", {{"form", form.Name()}, {"caption", form.caption}}});
    if (state.formCloseHook) state.formCloseHook(form);
}

void HeadlessDesktop::AdvanceClock(std::uint32_t ms) {
    DesktopState& state = *state_;
    const std::uint64_t target = state.now + ms;
    if (state.handlersRunning > 0 || state.openForms.empty())
        state.now = target;
    else
        AdvanceTo(state, target);
}

void HeadlessDesktop::PopupMenu(Form& form, platform::Menu& menu, std::int32_t x, std::int32_t y) {
    DesktopState& state = *state_;
    state.ThrowIfFailed();
    state.Record({"popup",
                  {{"form", form.Name()},
                   {"menu", menu.Name()},
                   {"x", std::to_string(x)},
                   {"y", std::to_string(y)}}});
    const Action* next = state.Next();
    if (!next || next->kind != Action::Kind::Control || next->form != form.Name() ||
        next->control != menu.Name() || next->verb != "choose")
        return;
    const Action action = state.Take();
    const auto item =
        std::find_if(menu.items.begin(), menu.items.end(),
                     [&](const platform::Menu* m) { return NamesMenuItem(action.argument, m->Name(), m->caption); });
    if (item == menu.items.end())
        state.Fail("menu " + menu.Name() + " of form " + form.Name() + " has no item \"" +
                   action.argument + "\" (" + Describe(action) + ")");
    if (!(*item)->enabled || !(*item)->visible)
        state.Fail("control " + (*item)->Name() + " of form " + form.Name() + " is " +
                   ((*item)->enabled ? "hidden" : "disabled") + " (" + Describe(action) +
                   ")");
    detail::Dispatch(state, (*item)->Click);
}

void HeadlessDesktop::SendKeys(Form& form, const std::string& keys) {
    DesktopState& state = *state_;
    state.ThrowIfFailed();
    std::size_t pos = 0;
    while (pos < keys.size()) {
        const std::size_t close = keys.find('}', pos);
        const std::string key = keys[pos] == '{' && close != std::string::npos
                                    ? Upper(keys.substr(pos + 1, close - pos - 1))
                                    : "";
        if (key == "F1") {
            ShowHelp(form.helpFile, form.helpContextId);
        } else if (key == "ENTER" || key == "ESC") {
            platform::Button* button =
                form.PressableButton(key == "ENTER" ? &platform::Button::isDefault : &platform::Button::isCancel);
            if (button) detail::Dispatch(state, button->Click);
        } else {
            state.Fail("keys \"" + keys + "\" for form " + form.Name() +
                       ": only {F1}, {ENTER} and {ESC} can be sent");
        }
        pos = close + 1;
    }
}

}  // namespace torvik::headless
