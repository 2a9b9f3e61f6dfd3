/*
 * Registers the subcommands that call the add-in's link operations and prints their answers as
 * event lines. Each callback goes through the runner, which hands it a Session, and takes the
 * add-in from that session. Linking with a named module queues the dialog actions first and then
 * makes the same Vell_Connect call as the plain command, so the answers are already waiting when
 * the dialogs open.
 */
#include "LinkCommands.h"

#include <memory>
#include <string>

#include "Session.h"
#include "platform/Error.h"

namespace torvik::cli {
namespace {

// Turns a missing selection into a ScriptError, so callers can use the returned pointer without a
// null check.
host::PackagePtr SelectedPackage(Session& session) {
    host::PackagePtr package = session.Repository().SelectedPackage();
    if (!package) throw headless::ScriptError("this command needs a selected package: give --package");
    return package;
}

void PrintNumber(Session& session, const std::string& kind, std::int32_t value) {
    session.Print(kind, {{"result", std::to_string(value)}});
}

// A list prints one event line per entry, so an empty list prints nothing at all; "empty" appears
// only when the value holds neither a list, a text nor a 32-bit number.
void PrintVariantValue(Session& session, const std::string& kind, const Variant& value) {
    if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
        for (const std::string& text : *list) session.Print(kind, {{"text", text}});
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        session.Print(kind, {{"text", *text}});
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        session.Print(kind, {{"number", std::to_string(*number)}});
    } else {
        session.Print(kind, {{"empty", "true"}});
    }
}

// Vell_Connect's answer: -1 when the package was linked, 0 when not.
std::int32_t ConnectSelected(Session& session) {
    const host::PackagePtr package = SelectedPackage(session);
    std::int32_t id = package->NumericId();
    std::string guid = package->Guid();
    const std::int32_t linked = session.Addin().Vell_Connect(id, guid);
    PrintNumber(session, "vell-connect", linked);
    return linked;
}

}  // namespace

void LinkSelectedPackage(Session& session, const std::string& modulePath, bool manual) {
    // With --manual the test stops before DOORS is asked; otherwise a run without DOORS already
    // fails here. A module that DOORS does not list as open takes the typed path as well.
    const std::string script = manual || !session.DoorsListsAsOpen(modulePath)
                                   ? "frmConnect cmdManualConnect click\ninput " + modulePath + "\n"
                                   : "frmConnect List1 select " + modulePath + "\nfrmConnect cmdOK click\n";
    // Must come before ConnectSelected: the dialogs open during that call and take their actions
    // from the queue.
    session.AppendActions(script);
    // The actions above answer the dialogs of a link; when the add-in refused before them, they
    // are not the user's to account for.
    if (ConnectSelected(session) == 0)
        throw headless::ScriptError("the package is not linked: Vell_Connect answered 0 (a message box above "
                                    "says why when the add-in gave one)");
}

void AddLinkCommands(CLI::App& app, const SessionRunner& run) {
    // The parser fills these values after this function has returned, so they live on the heap and
    // the callback's copy of the pointer keeps them alive.
    auto module = std::make_shared<std::string>();
    auto manual = std::make_shared<bool>(false);
    CLI::App* link = app.add_subcommand("link", "Link the selected package with a DOORS module, answering the module dialog; fails when the add-in "
                                                "does not link it");
    link->add_option("module", *module, "the module's full path")->required();
    link->add_flag("--manual", *manual, "type the path in even when DOORS has the module open");
    link->callback([run, module, manual] { run([&](Session& session) { LinkSelectedPackage(session, *module, *manual); }); });

    app.add_subcommand("vell-connect", "Vell_Connect on the selected package (answer its dialogs with --script/--do)")
        ->callback([run] { run([](Session& session) { ConnectSelected(session); }); });

    auto yes = std::make_shared<bool>(false);
    CLI::App* disconnect = app.add_subcommand("vell-disconnect", "Vell_Disconnect on the selected package");
    disconnect->add_flag("--yes", *yes, "answer Yes to the question whether to disconnect");
    disconnect->callback([run, yes] {
        run([&](Session& session) {
            // Queued before the call that asks the question. Without --yes the answer has to come
            // from the user's own script.
            if (*yes) session.AppendActions("answer yes\n");
            const bool unlinked = session.Addin().Vell_Disconnect(SelectedPackage(session)->Guid());
            session.Print("vell-disconnect", {{"result", unlinked ? "true" : "false"}});
        });
    });

    app.add_subcommand("vell-packages", "Vell_GetConnectedPackages: the GUIDs of the linked packages")->callback([run] {
        run([](Session& session) {
            PrintVariantValue(session, "vell-package", session.Addin().Vell_GetConnectedPackages());
        });
    });

    auto property = std::make_shared<std::string>();
    CLI::App* getProperty = app.add_subcommand("vell-property", "Vell_GetProperty");
    getProperty->add_option("name", *property, "the property name, e.g. IconID")->required();
    getProperty->callback([run, property] {
        run([&](Session& session) {
            // The answer may be a text, a number, a list or nothing, so the output field's name
            // (text, number or empty) tells which it was.
            PrintVariantValue(session, "vell-property", session.Addin().Vell_GetProperty("", *property));
        });
    });

    app.add_subcommand("vell-view", "Vell_View")->callback([run] {
        run([](Session& session) { PrintNumber(session, "vell-view", session.Addin().Vell_View("", "")); });
    });
}

}  // namespace torvik::cli
