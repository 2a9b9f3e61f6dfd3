/*
 * Offers the add-in's DOORS menu items as subcommands and prints a link's stored options text. The
 * menu commands differ only in the item they pass to OV_MenuClick, so the add-in does their work.
 * The options text is read straight from the model, without creating the add-in.
 */
#include "TransferCommands.h"

#include <memory>
#include <ostream>

#include "Session.h"

namespace torvik::cli {

std::optional<std::string> StoredOptionsText(Session& session, std::int32_t packageId) {
    const host::TaggedValuePtr stored =
        session.Repository().PackageFromId(packageId)->Element()->TaggedValues()->GetByName("DoorsConnection");
    // A missing tagged value and one with empty notes are kept apart: options-text fails for the
    // first and prints nothing for the second.
    if (!stored) return std::nullopt;
    return stored->Notes();
}

void AddTransferCommands(CLI::App& app, const SessionRunner& run) {
    struct MenuCommand {
        const char* name;
        const char* item;
        const char* help;
    };
    for (const MenuCommand& command : {
             MenuCommand{"import", "&Import", "Import the linked module into the selected package (\"&Import\")"},
             MenuCommand{"export", "&Export", "List the elements whose objects are not in the module (\"&Export\")"},
             MenuCommand{"options", "&Options", "Check and edit the link's options (\"&Options\")"},
             MenuCommand{"locate", "&Locate in DOORS", "Show the selected element's object in DOORS (\"&Locate in DOORS\")"},
         }) {
        // The callback runs after the loop has ended, so it captures this copy by value. The "&"
        // belongs to the item's name and is passed on with it.
        const std::string item = command.item;
        app.add_subcommand(command.name, command.help)->callback([run, item] {
            run([&](Session& session) { session.Addin().OV_MenuClick("-DOORS", item); });
        });
    }

    auto package = std::make_shared<std::string>();
    CLI::App* text = app.add_subcommand("options-text", "Print a link's stored options text as it is stored");
    text->add_option("package", *package, "the package (path of names or #id)")->required();
    text->callback([run, package] {
        run([&](Session& session) {
            const std::optional<std::string> stored = StoredOptionsText(session, session.PackageId(*package));
            if (!stored) throw headless::ScriptError("the package has no stored options");
            // No line end is added, so that the output matches the stored text exactly.
            session.Out() << *stored << std::flush;
        });
    });
}

}  // namespace torvik::cli
