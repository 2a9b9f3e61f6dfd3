#include "AddinCommands.h"

#include <memory>
#include <string>

#include "Session.h"

namespace torvik::cli {
namespace {

// Prints a host-facing answer: one event per text of a list, or one for a single value.
void PrintVariant(Session& session, const std::string& kind, const std::string& context, const Variant& value) {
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

}  // namespace

void StartAddin(Session& session) {
    session.Print("kind", {{"text", session.Addin().OV_Connect()}});
    session.Addin().OV_OnPostInitialized();
}

void PrintMenu(Session& session, const std::string& location) {
    std::string where = location;
    const Variant top = session.Addin().OV_GetMenuItems(where, "");
    PrintVariant(session, "menu-item", "", top);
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
            if (menu->count("--name") == 0) return PrintMenu(session, *location);
            std::string where = *location;
            PrintVariant(session, "menu-item", *name, session.Addin().OV_GetMenuItems(where, *name));
        });
    });

    auto item = std::make_shared<std::string>();
    CLI::App* click = app.add_subcommand("click", "Click a menu item (OV_MenuClick)");
    click->add_option("item", *item, "the item's text exactly, e.g. \"&Import\"")->required();
    click->callback([run, item] {
        run([&](Session& session) { session.Addin().OV_MenuClick("-DOORS", *item); });
    });

    app.add_subcommand("show-help", "Ask the add-in for help on its menu (OV_ShowHelp)")->callback([run] {
        run([](Session& session) { session.Addin().OV_ShowHelp("-DOORS", ""); });
    });
}

}  // namespace torvik::cli
