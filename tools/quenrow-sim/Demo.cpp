/*
 * Plays a fixed story on a new model, in which every stage builds on what the earlier ones left in
 * the model and in DOORS. The command's callback hands RunDemo to the session runner. Each stage
 * is announced with Step; where dialogs will open, Act queues the user's answers first and Click
 * then calls the add-in, which meets those answers while the call runs. The order of the stages
 * therefore matters as much as their content.
 */
#include "Demo.h"

#include <filesystem>
#include <ostream>

#include "AddinCommands.h"
#include "DemoWorldChanges.h"
#include "LinkCommands.h"
#include "Session.h"

namespace torvik::cli {
namespace {

constexpr const char* kModule = kDemoModule;

void Step(Session& session, const std::string& text) { session.Print("step", {{"text", text}}); }

void Act(Session& session, const std::string& script) { session.AppendActions(script); }

void Click(Session& session, const std::string& item) {
    session.Addin().OV_MenuClick("-DOORS", item);
}

void Dump(Session& session, std::int32_t packageId) { session.Out() << session.Model().DumpText(packageId) << std::flush; }

void RunDemo(Session& session) {
    sim::HostModel& model = session.Model();
    session.RequireDoors();
    const std::int32_t root = model.FindPackage("Model");
    const sim::CreatedPackage requirements = model.CreatePackage(root, "Requirements");
    const sim::CreatedPackage design = model.CreatePackage(root, "Design");

    Step(session, "The host starts the add-in");
    StartAddin(session);

    Step(session, "Package Requirements is linked with a module; DOORS is still starting and asks for a login");
    // The link is made for the package that is selected at that moment, so the selection has to
    // come first.
    model.SelectPackage(requirements.id);
    LinkSelectedPackage(session, kModule, false);

    Step(session, "The menus of the linked package Requirements and the unlinked package Design");
    PrintMenu(session, "TreeView");
    // The selection moves to Design only for the second menu and then returns, so that the later
    // clicks act on the linked package again.
    model.SelectPackage(design.id);
    PrintMenu(session, "TreeView");
    model.SelectPackage(requirements.id);

    Step(session, "Options: the defaults are confirmed, then Absolute Number and Priority are mapped to tagged values");
    // Each mapping is one round: select the attribute in lvMappings, press cmdMap, choose the
    // target in frmMapWizard and confirm with cmdNext. The last line then confirms frmOptions with
    // both mappings made.
    Act(session,
        "frmOptions cmdOK click\n"
        "frmOptions lvMappings select Absolute Number\n"
        "frmOptions cmdMap click\n"
        "frmMapWizard lstTarget select (Tagged Value)\n"
        "frmMapWizard cmdNext click\n"
        "frmOptions lvMappings select Priority\n"
        "frmOptions cmdMap click\n"
        "frmMapWizard lstTarget select (Tagged Value)\n"
        "frmMapWizard cmdNext click\n"
        "frmOptions cmdOK click\n");
    Click(session, "&Options");

    Step(session, "First import: every object becomes a Requirement element");
    Act(session, "frmImport cmdClose click\n");
    Click(session, "&Import");

    Step(session, "In DOORS: SR6 changes its text and priority, a new object arrives, SR3 is deleted");
    // The change falls between the first import and the preview. Nothing changes in DOORS between
    // the preview and the second import, which is why both can show the same lines.
    session.ChangeDemoDoors("edit");

    Step(session, "Preview of the second import: the same lines, and nothing written");
    Act(session, "frmImport cmdClose click\n");
    Click(session, "Pre&view Import");

    Step(session, "Second import: changes grouped per object, SR3's element archived in the Trash Can");
    Act(session, "frmImport cmdClose click\n");
    Click(session, "&Import");

    Dump(session, requirements.id);

    Step(session, "In DOORS: SR3 comes back");
    // This brings back the object that "edit" removed, so it has to follow the second import,
    // which archives that object's element.
    session.ChangeDemoDoors("restore");

    Step(session, "Third import: SR3's element restored from the Trash Can");
    Act(session, "frmImport cmdClose click\n");
    Click(session, "&Import");
    Dump(session, requirements.id);

    Step(session, "Locate in DOORS on the element of SR1");
    // The element is looked up by its full name within the linked package, and it must be selected
    // before the click that locates it.
    model.SelectElement(model.FindElement(requirements.id, "1: Introduction"));
    Click(session, "&Locate in DOORS");
}

}  // namespace

void AddDemoCommand(CLI::App& app, const SessionRunner& run, const GlobalOptions& options) {
    app.add_subcommand("demo", "Run the demonstration on a new model file with a simulated DOORS (--doors)")
        ->callback([run, &options] {
            // The callback runs once the command line has been parsed, so options.model is filled
            // by then. The options are captured by reference and must outlive the parse. Throwing
            // here, ahead of run, reports an existing file as an argument error and leaves it
            // untouched.
            if (std::filesystem::exists(options.model))
                throw CLI::ValidationError("--model", "the demonstration needs a new model file: " + options.model);
            run(RunDemo);
        });
}

}  // namespace torvik::cli
