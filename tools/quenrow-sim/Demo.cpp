#include "Demo.h"

#include <filesystem>

#include "AddinCommands.h"
#include "Session.h"
#include "common/Utilities.h"

namespace torvik::cli {
namespace {

constexpr const char* kDemoModulePath = "/EasyStart/Requirements/System Requirements";

void Step(Session& session, const std::string& text) { session.Print("step", {{"text", text}}); }

void RunDemo(Session& session) {
    sim::HostModel& model = session.Model();
    const std::int32_t root = model.FindPackage("Model");
    const sim::CreatedPackage requirements = model.CreatePackage(root, "Requirements");
    const sim::CreatedPackage design = model.CreatePackage(root, "Design");

    Step(session, "The host starts the add-in");
    StartAddin(session);

    Step(session, "Package Requirements is linked with " + std::string(kDemoModulePath));
    WriteLinkFile(requirements.guid, kDemoModulePath);

    Step(session, "The menu of the linked package Requirements");
    model.SelectPackage(requirements.id);
    PrintMenu(session, "TreeView");

    Step(session, "The menu of the unlinked package Design");
    model.SelectPackage(design.id);
    PrintMenu(session, "TreeView");

    Step(session, "The About box");
    headless::Desktop().AppendScript(headless::ParseScript("frmAbout cmdOK click\n"));
    session.Addin().OV_MenuClick(session.Repository(), "-DOORS", "&About");
}

}  // namespace

void AddDemoCommand(CLI::App& app, const SessionRunner& run, const GlobalOptions& options) {
    app.add_subcommand("demo", "Run the demonstration on a fresh model (the --model file must not exist)")
        ->callback([run, &options] {
            if (std::filesystem::exists(options.model))
                throw CLI::ValidationError("--model", "the demonstration needs a new model file: " + options.model);
            run(RunDemo);
        });
}

}  // namespace torvik::cli
