/*
 * Registers the subcommands that call the add-in as a host would and implements the calls that
 * other commands reuse. Registration only stores callbacks; when one fires, it hands the runner a
 * function, which works on the Session it receives and reaches the add-in through Session::Addin.
 * Answers leave as events through Session::Print, while the notice about an unlisted menu item
 * goes to stderr. Option values sit in shared pointers captured by the callbacks, because the
 * command line is parsed after AddAddinCommands has returned and its locals are gone.
 */
#include "AddinCommands.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Session.h"
#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik::cli {
namespace {

// Prints a host-facing answer: one event per text of a list, or one for a single value.
void PrintVariant(Session& session, const std::string& kind, const std::string& context, const Variant& value) {
    // An empty list prints no event at all; only a value that is neither list, text nor number
    // prints empty=true.
    if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
        for (const std::string& text : *list) session.Print(kind, {{"menu", context}, {"text", text}});
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        session.Print(kind, {{"menu", context}, {"text", *text}});
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        session.Print(kind, {{"menu", context}, {"number", std::to_string(*number)}});
    } else {
        session.Print(kind, {{"menu", context}, {"empty", "true"}});
    }
}

// The texts of the submenu as the host would show it now.
std::vector<std::string> MenuItemsNow(Session& session) {
    std::string where = "TreeView";
    // The location is a non-const reference that the call may overwrite, hence a local variable
    // that is set again before the second call.
    const Variant top = session.Addin().OV_GetMenuItems(where, "");
    const auto* submenu = std::get_if<std::string>(&top);
    // Without a single non-empty text at the top level there is no submenu to ask for, and the
    // caller gets an empty list.
    if (!submenu || submenu->empty()) return {};
    where = "TreeView";
    const Variant items = session.Addin().OV_GetMenuItems(where, *submenu);
    if (const auto* list = std::get_if<std::vector<std::string>>(&items)) return *list;
    return {};
}

}  // namespace

void RunMenuAction(Session& session, const std::string& item) {
    // The transfer is announced before the click, because the add-in does its work inside
    // OV_MenuClick. The texts must match the resource strings exactly, ampersand included; any
    // other item is clicked without an announcement.
    if (item == ResString(msg::kMenuImport) || item == ResString(msg::kMenuExport)) session.ExpectTransfer();
    session.Addin().OV_MenuClick("-DOORS", item);
}

void StartAddin(Session& session) {
    // The text OV_Connect returns is printed, while the answer of OV_OnPostInitialized on the next
    // line is dropped.
    session.Print("kind", {{"text", session.Addin().OV_Connect()}});
    session.Addin().OV_OnPostInitialized();
}

void PrintMenu(Session& session, const std::string& location) {
    std::string where = location;
    const Variant top = session.Addin().OV_GetMenuItems(where, "");
    PrintVariant(session, "menu-item", "", top);
    // Only a single text is followed into a submenu; a list at the top level is printed and left
    // at that.
    if (const auto* submenu = std::get_if<std::string>(&top); submenu && !submenu->empty()) {
        where = location;
        PrintVariant(session, "menu-item", *submenu, session.Addin().OV_GetMenuItems(where, *submenu));
    }
}

void AddAddinCommands(CLI::App& app, const SessionRunner& run) {
    app.add_subcommand("start", "Start the add-in as the host does (OV_Connect, OV_OnPostInitialized)")
        ->callback([run] { run(StartAddin); });

    auto location = std::make_shared<std::string>("TreeView");
    auto name = std::make_shared<std::string>();
    CLI::App* menu = app.add_subcommand("menu", "Ask for the add-in's menu (OV_GetMenuItems)");
    menu->add_option("--location", *location, "the menu location the host names")->capture_default_str();
    menu->add_option("--name", *name, "ask for this menu name only (\"\" for the top level)");
    menu->callback([run, location, name, menu] {
        run([&](Session& session) {
            // Counting the option tells an omitted --name from an empty one: without it the top
            // level and its submenu are printed, with --name "" the top level alone.
            if (menu->count("--name") == 0) return PrintMenu(session, *location);
            std::string where = *location;
            PrintVariant(session, "menu-item", *name, session.Addin().OV_GetMenuItems(where, *name));
        });
    });

    auto item = std::make_shared<std::string>();
    CLI::App* click = app.add_subcommand("click", "Click a menu item (OV_MenuClick)");
    click->add_option("item", *item, "the item's text exactly, e.g. \"&Import\"")->required();
    click->callback([run, item] {
        run([&](Session& session) {
            // The host passes any text on; a person who typed one that is not on the menu is told.
            const std::vector<std::string> items = MenuItemsNow(session);
            // A missing item only causes the notice; the click below is sent either way.
            if (std::find(items.begin(), items.end(), *item) == items.end()) {
                std::string listed;
                for (const std::string& text : items) listed += " \"" + text + "\"";
                std::cerr << "quenrow-sim: \"" << *item << "\" is not on the menu; its items are:"
                          << (listed.empty() ? " none" : listed) << '\n';
            }
            RunMenuAction(session, *item);
        });
    });

    app.add_subcommand("show-help", "Ask the add-in for help on its menu (OV_ShowHelp)")->callback([run] {
        run([](Session& session) { session.Addin().OV_ShowHelp("-DOORS", ""); });
    });
}

}  // namespace torvik::cli
