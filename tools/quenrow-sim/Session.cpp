#include "Session.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unordered_set>

#include "DoorsEvents.h"
#include "FormView.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "platform/Error.h"
#include "platform/Forms.h"

namespace torvik::cli {
namespace {

std::string ReadFile(const std::string& option, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw headless::ScriptError(option + " " + path + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char kProgressWindow[] = "frmImport";

const std::vector<std::string>& ProgressLines(const platform::Form& form) {
    static const std::vector<std::string> none;
    const auto* list = dynamic_cast<const platform::ListBox*>(form.FindControl("List1"));
    return list ? list->items : none;
}

// The progress window's title and every line of its list, once it has closed.
void PrintProgressWindow(Session& session, const platform::Form& form) {
    session.Print("progress-title", {{"title", form.caption}});
    for (const std::string& line : ProgressLines(form)) session.Print("progress-line", {{"text", line}});
}

std::vector<std::string> StateLines(const platform::Form& form) {
    std::vector<std::string> lines;
    for (const headless::Event& event : FormState(form)) lines.push_back(event.Line());
    return lines;
}

}  // namespace

Session::Session(const GlobalOptions& options, std::ostream& out) : out_(out) {
    if (options.model.empty()) throw headless::ScriptError("this command needs the model file: give --model FILE");
    headless::HeadlessDesktop& desktop = headless::Desktop();
    desktop.Reset();
    desktop.SetAppDataRoot(options.appData.empty() ? options.model + ".appdata" : options.appData);
    if (!options.temp.empty()) desktop.SetTempFolder(options.temp);
    desktop.SetIdleLimitMs(options.idleLimitMs);
    std::vector<headless::Action> script;
    if (!options.scriptFile.empty()) script = headless::ParseScript(ReadFile("--script", options.scriptFile));
    for (const std::string& line : options.actions) {
        std::vector<headless::Action> more = headless::ParseScript(line);
        script.insert(script.end(), more.begin(), more.end());
    }
    desktop.SetScript(std::move(script));
    desktop.SetEventSink([this](const headless::Event& event) { Print(event); });
    desktop.SetFormCloseHook([this](const platform::Form& form) { NoteProgressWindow(form); });
    // At the end of a run the progress window closes as a user would close it.
    desktop.SetSelfAnsweringButtons({{kProgressWindow, "cmdClose"}});
    // A dialog that waits for an action nobody scripted shows what the user would see.
    desktop.SetStuckHook([this](const platform::Form& form) {
        for (const headless::Event& event : FormState(form)) Print(event);
    });
    showForms_ = options.showForms;
    if (showForms_) desktop.SetFormChangeHook([this](const platform::Form& form) { PrintFormChange(form); });
    if (!options.clipboardFile.empty()) desktop.ClipboardSetText(ReadFile("--clipboard", options.clipboardFile));
    showClipboard_ = options.showClipboard;
    clipboardOut_ = options.clipboardOut;
    if (!options.doorsWorld.empty()) {
        doors_.emplace(::torvik::sim::doors::World::FromFile(options.doorsWorld));
        doors_->Install(desktop);
        doors_->SetRunSink([this](const ::torvik::sim::doors::ScriptRun& run) { Print(DoorsRunEvent(run)); });
    }

    model_ = sim::OpenModel(options.model);
    model_->SetEventSink([this](const headless::Event& event) { Print(event); });
    model_->SetBuildNumber(options.build);
    if (!options.package.empty()) model_->SelectPackage(PackageId(options.package, "--package"));
    if (options.item) model_->SelectElement(*options.item);
    addin_ = std::make_unique<OVDoors>();
}

Session::~Session() {
    headless::Desktop().SetEventSink({});
    headless::Desktop().SetFormCloseHook({});
    headless::Desktop().SetStuckHook({});
    headless::Desktop().SetFormChangeHook({});
    if (doors_) doors_->SetRunSink({});
}

void Session::NoteProgressWindow(const platform::Form& form) {
    shownForms_.erase(form.Name());
    if (form.Name() != kProgressWindow) return;
    PrintProgressWindow(*this, form);
    const std::vector<std::string>& lines = ProgressLines(form);
    const auto completes = [](const std::string& line) {
        return line == ResString(msg::kCompleteLine) || line == ResString(msg::kPreviewCompleteLine);
    };
    if (std::any_of(lines.begin(), lines.end(), completes))
        ++completedTransfers_;
    else
        incompleteTransfer_ = lines.empty() ? std::string() : lines.back();
}

// Only what changed since the form's state was last printed comes out.
void Session::PrintFormChange(const platform::Form& form) {
    std::vector<std::string> lines = StateLines(form);
    std::vector<std::string>& shown = shownForms_[form.Name()];
    if (lines == shown) return;
    const std::unordered_set<std::string> before(shown.begin(), shown.end());
    for (const std::string& line : lines)
        if (!before.contains(line)) out_ << line << '\n';
    out_ << std::flush;
    shown = std::move(lines);
}

std::int32_t Session::PackageId(const std::string& reference, const std::string& argument) {
    if (reference.empty() || reference.front() != '#') return model_->FindPackage(reference);
    std::int32_t id = 0;
    const char* const end = reference.data() + reference.size();
    const auto [stop, error] = std::from_chars(reference.data() + 1, end, id);
    if (error != std::errc() || stop != end || reference.size() == 1)
        throw headless::ScriptError(argument + " " + reference + ": expected a path of names (Model/Requirements) "
                                    "or # and a package id (#2)");
    model_->PackageGuid(id);  // refuses an unknown id
    return id;
}

void Session::Print(const headless::Event& event) { out_ << event.Line() << '\n' << std::flush; }

void Session::Print(const std::string& kind, std::vector<std::pair<std::string, std::string>> fields) {
    Print(headless::Event{kind, std::move(fields)});
}

::torvik::sim::doors::World& Session::Doors() {
    if (!doors_) throw headless::ScriptError("this command needs a simulated DOORS: give --doors FILE");
    return *doors_;
}

void Session::Finish() {
    if (incompleteTransfer_)
        throw TransferIncomplete("the transfer did not complete; the last line of its progress window: \"" +
                                 *incompleteTransfer_ + "\"");
    if (transferExpected_ && completedTransfers_ == 0)
        throw TransferIncomplete("the transfer did not complete: it ended before its progress window opened");
    if (const std::size_t left = headless::Desktop().PendingActions(); left > 0)
        throw headless::ScriptError(std::to_string(left) + " scripted action(s) left unused");
    const std::string clipboard = headless::Desktop().ClipboardGetText();
    if (showClipboard_) Print("clipboard", {{"text", clipboard}});
    if (!clipboardOut_.empty() && !(std::ofstream(clipboardOut_, std::ios::binary) << clipboard))
        throw headless::ScriptError("--clipboard-out " + clipboardOut_ + ": cannot write the file");
}

}  // namespace torvik::cli
