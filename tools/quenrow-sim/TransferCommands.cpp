/*
 * Registers the subcommands that act on a package's DOORS link, and reads or writes its stored
 * options text. Registration runs nothing: each callback later hands a function to the
 * SessionRunner, which calls it with a Session. The menu commands go through RunMenuAction with
 * the menu item's text, while options-text works on the tagged value in the model directly. The
 * locate command decides from a count of DOORS script runs whether anything happened and, if not,
 * plans the locate itself to find a reason.
 */
#include "TransferCommands.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "AddinCommands.h"
#include "Session.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "addin/LocateInDoors.h"
#include "options/MappingLine.h"
#include "platform/Error.h"

namespace torvik::cli {

// A tagged value with empty notes gives an empty string, not an empty optional, so callers can
// tell "stored but empty" from "never stored".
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
    // A new tagged value gets just the marker "<memo>" as its value; the options text goes into
    // the notes, where StoredOptionsText looks for it.
    if (!stored) stored = values->Create("DoorsConnection", "<memo>");
    stored->SetNotes(text);
    stored->Save();
}

namespace {

// Why the add-in did not ask DOORS, which it does not tell the user.
std::string LocateGapReason(host::Repository& repository) {
    LocatePlan plan;
    try {
        // The plan is made again from the current selection. An error while planning is itself the
        // reason, so it becomes text here and does not fail the command.
        plan = PlanLocate(repository, false);
    } catch (const Error& error) {
        return "DOORS was not asked: " + error.Description();
    }
    switch (plan.gap) {
        // Nothing was missing from the plan, so the absent script run is put down to DOORS and not
        // to the selection or the options.
        case LocateGap::kNone: return "DOORS was not reached: the wait for it ended without it";
        case LocateGap::kNoPackage: return "DOORS was not asked: no package is selected (--package)";
        case LocateGap::kNoLinkOptions:
            return "DOORS was not asked: the selected package has no link options (import it, or open its options, "
                   "first; an element of the Trash Can lies in a package without them)";
        case LocateGap::kNoElement: return "DOORS was not asked: the selection is not an element (--item)";
        case LocateGap::kNoModulePath:
            return "DOORS was not asked: the package's link file is missing or names no module (link it again)";
        case LocateGap::kNoNumberRule:
            return "DOORS was not asked: no rule maps \"Absolute Number\" (map it to a field or a tagged value in "
                   "the options, then import)";
        case LocateGap::kNoNumber:
            // Any target other than kTaggedValueTarget is taken as a field name: a target of Alias
            // gives "in its field Alias".
            return "DOORS was not asked: the element holds no \"Absolute Number\" " +
                   (plan.target == kTaggedValueTarget ? std::string("tagged value") : "in its field " + plan.target) +
                   " (import the package to fill it)";
    }
    return {};
}

// The add-in shows nothing when it has nothing to locate; the command line says why DOORS
// showed no object when the add-in did not ask it to.
void LocateSelectedElement(Session& session) {
    // Without DOORS the count is zero both times, so the command falls through to the printed
    // reason.
    const auto locateRuns = [&session] {
        return session.HasDoors() ? session.DoorsScriptRuns(104) : std::size_t{0};
    };
    // The count is compared and not just tested for zero, because earlier runs of the script may
    // be in it: 2 before and 3 after means DOORS was asked, 2 and 2 means it was not.
    const std::size_t before = locateRuns();
    RunMenuAction(session, ResString(msg::kMenuLocate));
    if (locateRuns() > before) return;
    session.Print("doors-located",
                  {{"object", "none"},
                   {"reason", session.HasDoors() ? LocateGapReason(session.Repository())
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
        // The callback runs long after this loop has ended, so it captures its own copy of the
        // item text, not the loop variable.
        const std::string item = command.item;
        app.add_subcommand(command.name, command.help)->callback([run, item] {
            run([&](Session& session) { RunMenuAction(session, item); });
        });
    }

    app.add_subcommand("locate", "Show the selected element's object in DOORS (\"&Locate in DOORS\")")
        ->callback([run] { run(LocateSelectedElement); });

    // CLI11 writes the parsed values into these strings after this function has returned. The
    // copies of the pointers captured by the callback keep them alive until then.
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
            // An empty name means that --store was not given. When storing, the command returns
            // without printing the text.
            if (!storeFile->empty()) {
                StoreOptionsText(session, packageId, ReadRunFile("--store", *storeFile));
                return;
            }
            const std::optional<std::string> stored = StoredOptionsText(session, packageId);
            // Just a missing tagged value is an error; an empty stored text prints nothing and
            // succeeds.
            if (!stored) throw headless::ScriptError("the package has no stored options");
            // No newline is added, so the output can be saved and given back through --store
            // without gaining a line.
            session.Out() << *stored << std::flush;
        });
    });
}

}  // namespace torvik::cli
