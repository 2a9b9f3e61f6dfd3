/*
 * Carries one command from its global options to its final checks. The constructor builds the
 * simulated DOORS, the desktop and the model in that order and routes their events to Print; the
 * add-in follows on first use. Questions to DOORS go to its separate process when there is one,
 * otherwise to the world held here. Progress windows leave their outcome in the session, and
 * Finish turns that and any unused actions into errors once the command has run.
 */
#include "Session.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>

#include "DemoWorldChanges.h"
#include "Dialogs.h"
#include "DoorsEvents.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "sim/doors/Generator.h"

namespace torvik::cli {

std::string ReadRunFile(const std::string& option, const std::string& path) {
    // Binary mode keeps the bytes as they are, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw headless::ScriptError(option + " " + path + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<headless::Action> UserActions(const GlobalOptions& options) {
    std::vector<headless::Action> actions;
    if (!options.scriptFile.empty()) actions = headless::ParseScript(ReadRunFile("--script", options.scriptFile));
    for (std::size_t i = 0; i < options.actions.size(); ++i) {
        // The label counts from 1, so an error in the first --do is reported under "--do 1".
        std::vector<headless::Action> more = headless::ParseScript(options.actions[i], "--do " + std::to_string(i + 1));
        actions.insert(actions.end(), more.begin(), more.end());
    }
    CheckDialogNames(actions);
    return actions;
}

std::optional<::torvik::sim::doors::World> WorldFromOptions(const GlobalOptions& options) {
    std::optional<::torvik::sim::doors::World> world;
    if (!options.doorsWorld.empty()) world.emplace(::torvik::sim::doors::World::FromFile(options.doorsWorld));
    if (options.generatedObjects > 0) {
        // A world file and a generated module can be combined: the generated modules join the
        // world read from the file, or a new one when no file was given.
        if (!world) world.emplace();
        const ::torvik::sim::doors::GeneratorOptions generator{.objects = options.generatedObjects, .links = true};
        world->AddModule(::torvik::sim::doors::GenerateLinkModule(generator));
        ::torvik::sim::doors::Module& module = world->AddModule(::torvik::sim::doors::GenerateModule(generator));
        // The changes that quenrow-bench makes before its changed re-import.
        if (const double fraction = options.generatedChanges; fraction > 0)
            ::torvik::sim::doors::ChangeModule(module, {.changed = fraction, .added = fraction, .removed = fraction,
                                                        .seed = generator.seed + 1});
        world->OpenModule(module.fullName, true);
    }
    return world;
}

// Compares the full name exactly, and the first match decides. A path that is not in the world
// counts as not open.
bool ListsAsOpen(::torvik::sim::doors::World& world, const std::string& modulePath) {
    for (const ::torvik::sim::doors::Module& module : world.Modules())
        if (module.fullName == modulePath) return ::torvik::sim::doors::IsListedAsOpen(module);
    return false;
}

std::size_t ScriptRuns(const ::torvik::sim::doors::World& world, int script) {
    const std::vector<::torvik::sim::doors::ScriptRun>& runs = world.Runs();
    return static_cast<std::size_t>(
        std::count_if(runs.begin(), runs.end(), [script](const auto& run) { return run.script == script; }));
}

Session::Session(const GlobalOptions& options, std::ostream& out) : out_(out) {
    if (options.model.empty()) throw headless::ScriptError("this command needs the model file: give --model FILE");
    // A DOORS of its own process is made there, from the same options.
    if (!options.doorsProcess) doors_ = WorldFromOptions(options);
    // The callback keeps this session's address. That stays valid because a Session can be neither
    // copied nor moved, and the destructor detaches the callback.
    if (doors_) doors_->SetRunSink([this](const ::torvik::sim::doors::ScriptRun& run) { Print(DoorsRunEvent(run)); });
    // The desktop receives a session that is only partly built: DOORS is in place, but the model
    // and the add-in are still null, so opening it must not use them.
    desktop_ = OpenRunDesktop(options, *this);
    showClipboard_ = options.showClipboard;
    showStorageTime_ = options.showStorageTime;
    clipboardOut_ = options.clipboardOut;

    // A mistyped path would otherwise go unnoticed: the run goes on in a model of its own.
    if (!std::filesystem::exists(options.model))
        std::cerr << "quenrow-sim: --model names no file: a new model file was created, with the root package "
                     "\"Model\"\n";
    // Opening creates a missing file, so the test for its existence has to come first.
    model_ = sim::OpenModel(options.model, options.exclusiveModel ? sim::FileLocking::kWholeConnection
                                                                  : sim::FileLocking::kPerTransaction);
    model_->SetEventSink([this](const headless::Event& event) { Print(event); });
    model_->SetBuildNumber(options.build);
    // Needs the open model, because PackageId looks the reference up there.
    if (!options.package.empty()) model_->SelectPackage(PackageId(options.package, "--package"));
    if (options.item) model_->SelectElement(*options.item);
}

AddinClient& Session::Addin() {
    if (!addin_) addin_ = NewAddin(*this);
    return *addin_;
}

Session::~Session() {
    // The sink prints through lastLine_, which is declared after doors_ and so is destroyed before
    // it. Detaching the sink first keeps a late script run from reaching a dead member.
    if (doors_) doors_->SetRunSink({});
}

void Session::NoteProgressWindow(const std::string& title, const std::vector<std::string>& lines) {
    Print("progress-title", {{"title", title}});
    for (const std::string& line : lines) Print("progress-line", {{"text", line}});
    const auto completes = [](const std::string& line) {
        return line == ResString(msg::kCompleteLine) || line == ResString(msg::kPreviewCompleteLine);
    };
    // A completion line counts wherever it stands in the window. Otherwise the last line is kept
    // for Finish, and a window without lines stores an empty text, which still marks the transfer
    // as incomplete. A later completed window does not clear the mark.
    if (std::any_of(lines.begin(), lines.end(), completes))
        ++completedTransfers_;
    else
        incompleteTransfer_ = lines.empty() ? std::string() : lines.back();
}

std::int32_t Session::PackageId(const std::string& reference, const std::string& argument) {
    // Anything without a leading "#", the empty text included, is looked up as a path of names.
    if (reference.empty() || reference.front() != '#') return model_->FindPackage(reference);
    std::int32_t id = 0;
    const char* const end = reference.data() + reference.size();
    const auto [stop, error] = std::from_chars(reference.data() + 1, end, id);
    // The number must fill the whole rest: "#2" gives 2, while "#", "#2x" and a number too large
    // for 32 bits are refused.
    if (error != std::errc() || stop != end || reference.size() == 1)
        throw headless::ScriptError(argument + " " + reference + ": expected a path of names (Model/Requirements) "
                                    "or # and a package id (#2)");
    model_->PackageGuid(id);  // refuses an unknown id
    return id;
}

void Session::Print(const headless::Event& event) { PrintLine(event.kind, event.Line()); }

void Session::PrintLine(const std::string& kind, std::string line) {
    // A dialog that waits re-reads DOORS's list of modules ten times a second: only a changed
    // answer is news.
    if (kind == "doors-list-modules" && line == lastLine_) return;
    out_ << line << '\n' << std::flush;
    // Stored after printing, since the move empties the line. A module list is therefore printed
    // again once any other event has come between.
    lastLine_ = std::move(line);
}

void Session::Print(const std::string& kind, std::vector<std::pair<std::string, std::string>> fields) {
    Print(headless::Event{kind, std::move(fields)});
}

void Session::RequireDoors() {
    if (!HasDoors()) throw headless::ScriptError("this command needs a simulated DOORS: give --doors FILE");
}

::torvik::sim::doors::World& Session::Doors() {
    RequireDoors();
    // Reaching this is a mistake in the calling code, not in the user's options, hence the
    // different exception type; the methods below ask the separate process first.
    if (!doors_) throw std::logic_error("the simulated DOORS runs in a process of its own");
    return *doors_;
}

bool Session::DoorsListsAsOpen(const std::string& modulePath) {
    // A run without any DOORS falls through to Doors(), which throws the advice to give --doors.
    if (SeparateDoors* separate = desktop_->SeparateDoorsProcess()) return separate->ListsAsOpen(modulePath);
    return ListsAsOpen(Doors(), modulePath);
}

std::size_t Session::DoorsScriptRuns(int script) {
    if (SeparateDoors* separate = desktop_->SeparateDoorsProcess()) return separate->ScriptRuns(script);
    return ScriptRuns(Doors(), script);
}

void Session::ChangeDemoDoors(const std::string& change) {
    if (SeparateDoors* separate = desktop_->SeparateDoorsProcess()) return separate->ChangeDemoWorld(change);
    ChangeDemoWorld(Doors(), change);
}

void Session::Finish() {
    // Comes first because a failed desktop step can also cause the incomplete transfer or the
    // unused actions reported below, and would be hidden by them.
    desktop_->CheckFailure();
    if (incompleteTransfer_)
        throw TransferIncomplete("the transfer did not complete; the last line of its progress window: \"" +
                                 *incompleteTransfer_ + "\"");
    // No window was left incomplete at this point, so a count of zero means that no progress
    // window was noted at all.
    if (transferExpected_ && completedTransfers_ == 0)
        throw TransferIncomplete("the transfer did not complete: it ended before its progress window opened");
    if (const std::size_t left = desktop_->PendingActions(); left > 0)
        throw headless::ScriptError(std::to_string(left) + " scripted action(s) left unused");
    // The clipboard is handled after the checks, so a run that fails one of them neither prints it
    // nor touches the output file.
    const std::string clipboard = desktop_->ClipboardText();
    if (showClipboard_) Print("clipboard", {{"text", clipboard}});
    if (!clipboardOut_.empty() && !(std::ofstream(clipboardOut_, std::ios::binary) << clipboard))
        throw headless::ScriptError("--clipboard-out " + clipboardOut_ + ": cannot write the file");
    // Goes to standard error, which keeps the timing out of the event lines.
    if (showStorageTime_)
        std::cerr << "storage: the model file's SQLite took "
                  << std::chrono::duration<double>(model_->StorageTime()).count() << " s\n";
}

}  // namespace torvik::cli
