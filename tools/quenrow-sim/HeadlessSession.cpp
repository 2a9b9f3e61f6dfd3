// The run on Linux: the headless desktop answers the dialogs from the script, and the add-in is
// linked in.
#include "LinkedAddin.h"
#include "Session.h"
#include "platform/Forms.h"

namespace torvik::cli {
namespace {

// The progress window's title and every line of its list, once it has closed.
void PrintProgressWindow(Session& session, const platform::Form& form) {
    if (form.Name() != "frmImport") return;
    session.Print("progress-title", {{"title", form.caption}});
    if (const auto* list = dynamic_cast<const platform::ListBox*>(form.FindControl("List1")))
        for (const std::string& line : list->items) session.Print("progress-line", {{"text", line}});
}

class HeadlessRunDesktop : public RunDesktop {
public:
    HeadlessRunDesktop(const GlobalOptions& options, Session& session) {
        headless::HeadlessDesktop& desktop = headless::Desktop();
        desktop.Reset();
        desktop.SetAppDataRoot(options.appData.empty() ? options.model + ".appdata" : options.appData);
        if (!options.temp.empty()) desktop.SetTempFolder(options.temp);
        desktop.SetIdleLimitMs(options.idleLimitMs);
        std::vector<headless::Action> script;
        if (!options.scriptFile.empty()) script = headless::ParseScript(ReadRunFile(options.scriptFile));
        for (const std::string& line : options.actions) {
            std::vector<headless::Action> more = headless::ParseScript(line);
            script.insert(script.end(), more.begin(), more.end());
        }
        desktop.SetScript(std::move(script));
        desktop.SetEventSink([&session](const headless::Event& event) { session.Print(event); });
        desktop.SetFormCloseHook([&session](const platform::Form& form) { PrintProgressWindow(session, form); });
        if (!options.clipboardFile.empty()) desktop.ClipboardSetText(ReadRunFile(options.clipboardFile));
        if (session.HasDoors()) session.Doors().Install(desktop);
    }
    ~HeadlessRunDesktop() override {
        headless::Desktop().SetEventSink({});
        headless::Desktop().SetFormCloseHook({});
    }

    void AppendActions(const std::string& script) override {
        headless::Desktop().AppendScript(headless::ParseScript(script));
    }
    std::size_t PendingActions() override { return headless::Desktop().PendingActions(); }
    // A failed step raised its ScriptError into the add-in's call, and raises it at every later step.
    void CheckFailure() override {}
    std::string ClipboardText() override { return headless::Desktop().ClipboardGetText(); }
};

}  // namespace

std::unique_ptr<RunDesktop> OpenRunDesktop(const GlobalOptions& options, Session& session) {
    return std::make_unique<HeadlessRunDesktop>(options, session);
}

std::unique_ptr<AddinClient> NewAddin(Session& session) { return NewLinkedAddin(session.Repository()); }

}  // namespace torvik::cli
