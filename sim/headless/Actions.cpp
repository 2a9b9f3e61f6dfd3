// User actions on the controls of the topmost open form.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "sim/headless/DesktopState.h"

namespace torvik::headless {

std::string ControlKindName(platform::ControlKind kind) {
    switch (kind) {
        case platform::ControlKind::Label: return "label";
        case platform::ControlKind::Button: return "button";
        case platform::ControlKind::ListBox: return "list box";
        case platform::ControlKind::ComboBox: return "combo box";
        case platform::ControlKind::TextBox: return "text box";
        case platform::ControlKind::ListView: return "list view";
        case platform::ControlKind::Timer: return "timer";
        case platform::ControlKind::Menu: return "menu";
        case platform::ControlKind::Picture: return "picture";
    }
    return "control";
}

// The lists are function-local statics, so the returned reference stays valid. Labels, timers and
// pictures get the empty list, which makes Apply refuse whatever verb is aimed at them.
const std::vector<std::string>& ControlVerbs(platform::ControlKind kind) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> button{"click", "keyclick", "press"};
    static const std::vector<std::string> list{"select", "dblclick"};
    static const std::vector<std::string> combo{"select", "type", "dropdown"};
    static const std::vector<std::string> text{"type"};
    static const std::vector<std::string> menu{"choose"};
    switch (kind) {
        case platform::ControlKind::Button: return button;
        case platform::ControlKind::ListBox:
        case platform::ControlKind::ListView: return list;
        case platform::ControlKind::ComboBox: return combo;
        case platform::ControlKind::TextBox: return text;
        case platform::ControlKind::Menu: return menu;
        case platform::ControlKind::Label:
        case platform::ControlKind::Timer:
        case platform::ControlKind::Picture: break;
    }
    return none;
}

}  // namespace torvik::headless

namespace torvik::headless::detail {

using platform::Control;
using platform::ControlKind;
using platform::Form;

namespace {

// "#1,#3" as indices; nothing when the argument is not in that form.
std::optional<std::vector<int>> ParseIndices(std::string_view argument) {
    // Each round consumes one "#n" and then either ends or needs a comma. "#1,#3" gives {1, 3};
    // "#1," fails because nothing follows the comma, and "#1 x" because a space is not a comma. A
    // successful result therefore holds at least one index.
    std::vector<int> indices;
    while (true) {
        if (argument.empty() || argument.front() != '#') return std::nullopt;
        argument.remove_prefix(1);
        int index = 0;
        const auto [end, error] =
            std::from_chars(argument.data(), argument.data() + argument.size(), index);
        // from_chars accepts a minus sign, so "#-1" parses and has to be refused by the sign test;
        // a number too large for int comes back as an error.
        if (error != std::errc() || end == argument.data() || index < 0) return std::nullopt;
        indices.push_back(index);
        argument.remove_prefix(static_cast<std::size_t>(end - argument.data()));
        if (argument.empty()) return indices;
        if (argument.front() != ',') return std::nullopt;
        argument.remove_prefix(1);
    }
}

// Carries out one action. It holds only references, so the form and the action must outlive the
// call to Apply, including the handlers that run inside it.
class ActionRun {
public:
    ActionRun(HeadlessDesktop& desktop, DesktopState& state, Form& form, const Action& action)
        : desktop_(desktop), state_(state), form_(form), action_(action) {}

    // The checks run from general to specific: form-wide verbs that need no control, then the
    // control's existence, its state, and whether its kind takes the verb. Each failed check
    // throws, so the handlers below start from a usable control.
    void Apply() {
        if (action_.verb == "key") return desktop_.SendKeys(form_, action_.argument);
        if (action_.verb == "close") return Dispatch(state_, [this] { form_.Form_CloseBox(); });
        Control* control = form_.FindControl(action_.control);
        if (!control) Fail("form " + form_.Name() + " has no control " + action_.control);
        // Tested before the enabled and visible checks, so a "choose" that gets this far fails
        // with the menu message whatever the control's state.
        if (action_.verb == "choose")
            Fail("no pop-up menu " + action_.control + " of form " + form_.Name() + " is open");
        // A control that is both disabled and hidden is reported as disabled.
        if (!control->enabled || !control->visible)
            Fail("control " + control->Name() + " of form " + form_.Name() + " is " +
                 (control->enabled ? "hidden" : "disabled"));
        const std::vector<std::string>& verbs = ControlVerbs(control->Kind());
        // After this check the verb is one its kind lists, which lets the handlers below treat
        // their last branch as the one remaining verb. It also makes the static casts' kinds the
        // only thing left to decide.
        if (std::find(verbs.begin(), verbs.end(), action_.verb) == verbs.end()) NotForKind(*control);
        switch (control->Kind()) {
            case ControlKind::Button: return OnButton(static_cast<platform::Button&>(*control));
            case ControlKind::ListBox: return OnListBox(static_cast<platform::ListBox&>(*control));
            case ControlKind::ListView:
                return OnListView(static_cast<platform::ListView&>(*control));
            case ControlKind::ComboBox:
                return OnComboBox(static_cast<platform::ComboBox&>(*control));
            case ControlKind::TextBox: return OnTextBox(static_cast<platform::TextBox&>(*control));
            case ControlKind::Label:
            case ControlKind::Timer:
            case ControlKind::Menu:
            case ControlKind::Picture: break;
        }
    }

private:
    void OnButton(platform::Button& button) {
        if (action_.verb == "click") {
            // An ordinary mouse click: the press and the click come at the same tick.
            PointAt(button);
            // Two separate dispatches, so the MouseDown handler and the timer check after it are
            // finished before Click starts.
            Dispatch(state_, button.MouseDown);
            Dispatch(state_, button.Click);
        } else if (action_.verb == "press") {
            PointAt(button);
            Dispatch(state_, button.MouseDown);
        } else {  // keyclick
            // A click from the keyboard: the pointer stays where it was and MouseDown is not
            // raised.
            Dispatch(state_, button.Click);
        }
    }

    void OnListBox(platform::ListBox& list) {
        if (action_.verb == "dblclick") {
            PointAt(list);
            return Dispatch(state_, list.DblClick);
        }
        // The row is resolved before dispatching, so a bad argument fails without running a
        // handler.
        const int row = OneRow(list, list.items);
        Dispatch(state_, [&list, row] { list.Select(row); });
    }

    void OnListView(platform::ListView& view) {
        if (action_.verb == "dblclick") {
            PointAt(view);
            return Dispatch(state_, view.DblClick);
        }
        std::vector<std::string> texts;
        texts.reserve(view.rows.size());
        for (const platform::ListView::Row& row : view.rows) texts.push_back(row.text);
        // Resolved before any row is deselected, so an argument that names no row leaves the old
        // selection in place.
        const std::vector<int> chosen = Rows(view, texts);
        for (platform::ListView::Row& row : view.rows) row.selected = false;
        for (int index : chosen) view.rows[static_cast<std::size_t>(index)].selected = true;
        // Rows never returns an empty list, so front() is valid. Indices come sorted: "#3,#1"
        // selects both rows and makes row 1 the current one.
        view.current = chosen.front();
        // ItemClick is tested inside the lambda because the lambda itself always counts as a set
        // handler, even when the form has assigned none.
        Dispatch(state_, [&view] {
            if (view.ItemClick) view.ItemClick(view.current);
        });
    }

    void OnComboBox(platform::ComboBox& combo) {
        if (action_.verb == "dropdown") return Dispatch(state_, combo.DropDown);
        if (action_.verb == "select") {
            const int row = OneRow(combo, combo.items);
            return Dispatch(state_, [&combo, row] { combo.Select(row); });
        }
        combo.text = action_.argument;  // type
        combo.listIndex = -1;  // typed text stands for itself, not for a row of the list
        Dispatch(state_, combo.Change);
    }

    void OnTextBox(platform::TextBox& box) {
        // The argument replaces the whole text at once, with a single Change for it, and an empty
        // argument clears the box.
        box.text = action_.argument;
        Dispatch(state_, box.Change);
    }

    // The mouse pointer moves onto the control before a mouse verb acts.
    void PointAt(const Control& control) {
        // The centre of the control: left 100 and width 40 put the pointer at x = 120.
        state_.pointer = {control.left + control.width / 2, control.top + control.height / 2};
    }

    // Duplicates are gone by the time rows are counted, so "#2,#2" is accepted as row 2 while
    // "#1,#2" fails.
    int OneRow(const Control& control, const std::vector<std::string>& texts) {
        const std::vector<int> rows = Rows(control, texts);
        if (rows.size() > 1)
            Fail("control " + control.Name() + " of form " + form_.Name() +
                 " selects one row only");
        return rows.front();
    }

    // The rows that the argument names, in list order.
    std::vector<int> Rows(const Control& control, const std::vector<std::string>& texts) {
        const std::string where = "control " + control.Name() + " of form " + form_.Name();
        // The index form is tried first, so "#2" means the third row even if some row's text is
        // "#2". An argument such as "#x" does not parse and is looked up as text.
        if (std::optional<std::vector<int>> indices = ParseIndices(action_.argument)) {
            for (int index : *indices)
                if (static_cast<std::size_t>(index) >= texts.size())
                    Fail(where + " has no row #" + std::to_string(index) + " (it has " +
                         std::to_string(texts.size()) + ")");
            // unique drops only neighbouring duplicates, so the sort must come first: "#3,#1,#3"
            // becomes {1, 3}.
            std::sort(indices->begin(), indices->end());
            indices->erase(std::unique(indices->begin(), indices->end()), indices->end());
            return *indices;
        }
        // The text must match a row exactly. Among rows with equal text the first is taken; the
        // others can be reached only by index.
        const auto found = std::find(texts.begin(), texts.end(), action_.argument);
        if (found == texts.end()) Fail(where + " has no row \"" + action_.argument + "\"");
        return {static_cast<int>(found - texts.begin())};
    }

    [[noreturn]] void NotForKind(const Control& control) {
        Fail("control " + control.Name() + " of form " + form_.Name() + " is a " +
             ControlKindName(control.Kind()) + " and does not take \"" + action_.verb + "\"");
    }

    // Adds the action's description to the message. DesktopState::Fail throws, so callers need no
    // return after it.
    [[noreturn]] void Fail(const std::string& what) {
        state_.Fail(what + " (" + Describe(action_) + ")");
    }

    HeadlessDesktop& desktop_;
    DesktopState& state_;
    Form& form_;
    const Action& action_;
};

}  // namespace

void ApplyAction(HeadlessDesktop& desktop, DesktopState& state, Form& form, const Action& action) {
    ActionRun(desktop, state, form, action).Apply();
}

}  // namespace torvik::headless::detail
