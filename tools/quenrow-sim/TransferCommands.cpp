#include "TransferCommands.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "AddinCommands.h"
#include "Session.h"
#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik::cli {

std::optional<std::string> StoredOptionsText(Session& session, std::int32_t packageId) {
    const host::TaggedValuePtr stored =
        session.Repository().PackageFromId(packageId)->Element()->TaggedValues()->GetByName("DoorsConnection");
    if (!stored) return std::nullopt;
    return stored->Notes();
}

void StoreOptionsText(Session& session, std::int32_t packageId, const std::string& text) {
    const std::shared_ptr<host::Collection<host::TaggedValue>> values =
        session.Repository().PackageFromId(packageId)->Element()->TaggedValues();
    host::TaggedValuePtr stored = values->GetByName("DoorsConnection");
    if (!stored) stored = values->Create("DoorsConnection", "<memo>");
    stored->SetNotes(text);
    stored->Save();
}

namespace {

// The add-in shows nothing when it has nothing to locate; the command line says why DOORS
// showed no object when the add-in did not ask it to.
void LocateSelectedElement(Session& session) {
    const auto locateRuns = [&session] {
        if (!session.HasDoors()) return std::ptrdiff_t{0};
        const std::vector<::torvik::sim::doors::ScriptRun>& runs = session.Doors().Runs();
        return std::count_if(runs.begin(), runs.end(), [](const auto& r) { return r.script == 104; });
    };
    const std::ptrdiff_t before = locateRuns();
    RunMenuAction(session, ResString(msg::kMenuLocate));
    if (locateRuns() > before) return;
    session.Print("doors-located",
                  {{"object", "none"},
                   {"reason", session.HasDoors() ? "DOORS was not asked: locating needs a selected element (--item) "
                                                   "that an import made, in a linked package with options"
                                                 : "no simulated DOORS runs (--doors FILE)"}});
}

}  // namespace

void AddTransferCommands(CLI::App& app, const SessionRunner& run) {
    struct MenuCommand {
        const char* name;
        const char* item;
        const char* help;
    };
    for (const MenuCommand& command : {
             MenuCommand{"import", "&Import", "Import the linked module into the selected package (\"&Import\")"},
             MenuCommand{"preview", "Pre&view Import",
                         "Show what an import would change, changing nothing (\"Pre&view Import\")"},
             MenuCommand{"export", "&Export", "List the elements whose objects are not in the module (\"&Export\")"},
             MenuCommand{"options", "&Options", "Check and edit the link's options (\"&Options\")"},
         }) {
        const std::string item = command.item;
        app.add_subcommand(command.name, command.help)->callback([run, item] {
            run([&](Session& session) { RunMenuAction(session, item); });
        });
    }

    app.add_subcommand("locate", "Show the selected element's object in DOORS (\"&Locate in DOORS\")")
        ->callback([run] { run(LocateSelectedElement); });

    auto package = std::make_shared<std::string>();
    auto storeFile = std::make_shared<std::string>();
    CLI::App* text = app.add_subcommand("options-text", "Print a link's stored options text as it is stored");
    text->add_option("package", *package, "the package (path of names or #id)")->required();
    text->add_option("--store", *storeFile,
                     "store this file's text as the options text instead, as a hand edit in the host would "
                     "(e.g. to add link rules)");
    text->callback([run, package, storeFile] {
        run([&](Session& session) {
            const std::int32_t packageId = session.PackageId(*package, "package");
            if (!storeFile->empty()) {
                StoreOptionsText(session, packageId, ReadRunFile("--store", *storeFile));
                return;
            }
            const std::optional<std::string> stored = StoredOptionsText(session, packageId);
            if (!stored) throw headless::ScriptError("the package has no stored options");
            session.Out() << *stored << std::flush;
        });
    });
}

}  // namespace torvik::cli
