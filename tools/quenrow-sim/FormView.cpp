/*
 * Describes dialogs as event lines or as Markdown, in two ways. The catalogue functions go through
 * every dialog from AllDialogs and share EntriesOf, so the event list and the page agree on which
 * controls exist and what each accepts. FormState instead takes one live form and reports its
 * current values, with the rows of its lists. Both keep the controls in the order in which the
 * form returns them.
 */
#include "FormView.h"

#include <functional>
#include <map>
#include <memory>

#include "Dialogs.h"

namespace torvik::cli {
namespace {

using platform::ControlKind;

// The verbs that act on a whole form, whatever its controls.
constexpr const char kFormVerbs[] = "key close";

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The menu that holds each menu item, by the item's name.
std::map<std::string, std::string> MenuOfItems(const platform::Form& form) {
    std::map<std::string, std::string> menus;
    // Only controls of kind Menu are cast and searched. The result is keyed by item name, so if
    // two menus held an item of the same name, the later menu would be the one kept.
    for (const platform::Control* control : form.Controls())
        if (control->Kind() == ControlKind::Menu)
            for (const platform::Menu* item : static_cast<const platform::Menu*>(control)->items)
                menus[item->Name()] = control->Name();
    return menus;
}

// One control as both catalogue forms need it. EntriesOf fills either the actions or the menu, and
// an empty menu is how the readers recognise a control that is no menu item.
struct ControlEntry {
    std::string name;
    std::string kind;
    std::string caption;
    std::string actions;  // the verbs it takes
    std::string menu;     // for a menu item: the menu that holds it
};

std::vector<ControlEntry> EntriesOf(const platform::Form& form) {
    const std::map<std::string, std::string> menus = MenuOfItems(form);
    std::vector<ControlEntry> entries;
    for (const platform::Control* control : form.Controls()) {
        ControlEntry entry{control->Name(), headless::ControlKindName(control->Kind()), control->caption, "", ""};
        // A menu item appears among the form's controls like any other, so it is recognised by its
        // name in the map. It then gets its menu and no verbs.
        if (const auto menu = menus.find(control->Name()); menu != menus.end())
            entry.menu = menu->second;
        else
            entry.actions = Joined(headless::ControlVerbs(control->Kind()));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A text as one cell of a Markdown table.
std::string TableCell(const std::string& text) {
    // A bare "|" would end the cell and a line break would end the row. The carriage return is
    // dropped and the newline becomes a space, so a Windows line break gives one space: "A|B\r\nC"
    // becomes "A\|B C".
    std::string cell;
    for (const char c : text) {
        if (c == '|')
            cell += "\\|";
        else if (c != '\r')
            cell += c == '\n' ? ' ' : c;
    }
    return cell;
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// Adds one event per row, numbered from 0. The caller passes the test for selection because the
// controls store it differently: a list box or combo box keeps one index, a list view a flag on
// each row.
void AddRows(std::vector<headless::Event>& events, const platform::Form& form, const platform::Control& control,
             const std::vector<std::string>& rows, const std::function<bool(int)>& selected) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        headless::Event row{"row", {{"form", form.Name()}, {"control", control.Name()}, {"index", std::to_string(i)},
                                    {"text", rows[i]}}};
        // The field is written only for selected rows, so its absence means that the row is not
        // selected.
        if (selected(static_cast<int>(i))) row.fields.emplace_back("selected", "true");
        events.push_back(std::move(row));
    }
}

}  // namespace

std::vector<headless::Event> FormCatalogue() {
    std::vector<headless::Event> events;
    for (const auto& form : AllDialogs()) {
        events.push_back({"form", {{"name", form->Name()}, {"caption", form->caption}, {"actions", kFormVerbs}}});
        for (const ControlEntry& entry : EntriesOf(*form)) {
            headless::Event control{"control",
                                    {{"form", form->Name()}, {"name", entry.name}, {"kind", entry.kind},
                                     {"caption", entry.caption}}};
            if (entry.menu.empty())
                control.fields.emplace_back("actions", entry.actions);
            else
                control.fields.emplace_back("menu", entry.menu);
            events.push_back(std::move(control));
        }
    }
    return events;
}

std::string FormCatalogueMarkdown() {
    std::string page =
        "# Dialogs\n\n"
        "Every dialog of the add-in with its controls, as `quenrow-sim forms` lists them (this page is its\n"
        "`--markdown` output; `scripts/update-docs.sh` writes it). A user action names the form and the\n"
        "control (`frmConnect cmdOK click`); the form itself takes `key` and `close`. Captions are those\n"
        "the dialog has before it shows what it is opened for; an empty one is set as it opens.\n";
    for (const auto& form : AllDialogs()) {
        page += "\n## " + form->Name() + (form->caption.empty() ? "" : " (\"" + form->caption + "\")") + "\n\n";
        page += "| Control | Kind | Caption | Actions |\n|---|---|---|---|\n";
        // Only the caption passes through TableCell; names, kinds and verbs are inserted as they
        // are, so they must not contain "|" or a line break.
        for (const ControlEntry& entry : EntriesOf(*form))
            page += "| `" + entry.name + "` | " + entry.kind + " | " + TableCell(entry.caption) + " | " +
                    (entry.menu.empty() ? entry.actions : "an item of `" + entry.menu + "`") + " |\n";
    }
    return page;
}

// Starts with the form's own line, then gives each control's line followed by its rows.
// HeadlessSession prints a change by comparing these lines with those it printed last, so a
// property that is in no line can change without being shown.
std::vector<headless::Event> FormState(const platform::Form& form) {
    std::vector<headless::Event> events{{"form-state", {{"form", form.Name()}, {"caption", form.caption}}}};
    for (const platform::Control* control : form.Controls()) {
        headless::Event state{"control-state",
                              {{"form", form.Name()}, {"control", control->Name()},
                               {"kind", headless::ControlKindName(control->Kind())}, {"caption", control->caption},
                               {"enabled", Flag(control->enabled)}, {"visible", Flag(control->visible)}}};
        // The rows are collected apart because the control's own event still gains fields in the
        // switch; both are added after it, the control first.
        std::vector<headless::Event> rows;
        // The kind decides which class the control is cast to, so the two must match. With no
        // default case, a compiler can warn when a new kind is not handled here.
        switch (control->Kind()) {
            case ControlKind::ListBox: {
                const auto& list = static_cast<const platform::ListBox&>(*control);
                state.fields.emplace_back("selection", std::to_string(list.listIndex));
                // With three items and a listIndex of 1, only the row with index 1 is marked; an
                // index that matches no row marks none.
                AddRows(rows, form, *control, list.items, [&](int i) { return i == list.listIndex; });
                break;
            }
            case ControlKind::ComboBox: {
                const auto& combo = static_cast<const platform::ComboBox&>(*control);
                state.fields.emplace_back("text", combo.text);
                state.fields.emplace_back("selection", std::to_string(combo.listIndex));
                AddRows(rows, form, *control, combo.items, [&](int i) { return i == combo.listIndex; });
                break;
            }
            case ControlKind::TextBox:
                state.fields.emplace_back("text", static_cast<const platform::TextBox&>(*control).text);
                break;
            case ControlKind::ListView: {
                const auto& view = static_cast<const platform::ListView&>(*control);
                // The current row and the selected rows are separate facts in a list view: there
                // is one current index, while several rows can carry the selected flag.
                state.fields.emplace_back("current", std::to_string(view.current));
                // One text is made per row, in the same order, so the index that AddRows passes
                // back is valid for view.rows. A row with text "A" and subItem "B" reads "A | B".
                std::vector<std::string> texts;
                for (const platform::ListView::Row& row : view.rows)
                    texts.push_back(row.subItem.empty() ? row.text : row.text + " | " + row.subItem);
                AddRows(rows, form, *control, texts,
                        [&](int i) { return view.rows[static_cast<std::size_t>(i)].selected; });
                break;
            }
            // These kinds have nothing to add to the fields that all controls share.
            case ControlKind::Label:
            case ControlKind::Button:
            case ControlKind::Timer:
            case ControlKind::Menu:
            case ControlKind::Picture: break;
        }
        events.push_back(std::move(state));
        events.insert(events.end(), rows.begin(), rows.end());
    }
    return events;
}

}  // namespace torvik::cli
