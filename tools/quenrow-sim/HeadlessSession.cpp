// The run on Linux: the headless desktop answers the dialogs from the script, and the add-in is
// linked in.
#include <map>
#include <unordered_set>

#include "FormView.h"
#include "LinkedAddin.h"
#include "Session.h"
#include "platform/Forms.h"

namespace torvik::cli {
namespace {

constexpr const char kProgressWindow[] = "frmImport";

std::vector<std::string> StateLines(const platform::Form& form) {
    std::vector<std::string> lines;
    for (const headless::Event& event : FormState(form)) lines.push_back(event.Line());
    return lines;
}

class HeadlessRunDesktop : public RunDesktop {
public:
    HeadlessRunDesktop(const GlobalOptions& options, Session& session) : session_(session) {
        headless::HeadlessDesktop& desktop = headless::Desktop();
        desktop.Reset();
        desktop.SetAppDataRoot(options.appData.empty() ? options.model + ".appdata" : options.appData);
        if (!options.temp.empty()) desktop.SetTempFolder(options.temp);
        desktop.SetIdleLimitMs(options.idleLimitMs);
        desktop.SetScript(UserActions(options));
        desktop.SetEventSink([&session](const headless::Event& event) { session.Print(event); });
        desktop.SetFormCloseHook([this](const platform::Form& form) { NoteClosedForm(form); });
        // At the end of a run the progress window closes as a user would close it.
        desktop.SetSelfAnsweringButtons({{kProgressWindow, "cmdClose"}});
        // A dialog that waits for an action nobody scripted shows what the user would see.
        desktop.SetStuckHook([&session](const platform::Form& form) {
            for (const headless::Event& event : FormState(form)) session.Print(event);
        });
        if (options.showForms)
            desktop.SetFormChangeHook([this](const platform::Form& form) { PrintFormChange(form); });
        if (!options.clipboardFile.empty())
            desktop.ClipboardSetText(ReadRunFile("--clipboard", options.clipboardFile));
        if (session.HasDoors()) session.Doors().Install(desktop);
    }
    ~HeadlessRunDesktop() override {
        headless::Desktop().SetEventSink({});
        headless::Desktop().SetFormCloseHook({});
        headless::Desktop().SetStuckHook({});
        headless::Desktop().SetFormChangeHook({});
    }

    void AppendActions(const std::string& script) override {
        headless::Desktop().AppendScript(headless::ParseScript(script));
    }
    std::size_t PendingActions() override { return headless::Desktop().PendingActions(); }
    // A failed step raised its ScriptError into the add-in's call, and raises it at every later step.
    void CheckFailure() override {}
    std::string ClipboardText() override { return headless::Desktop().ClipboardGetText(); }

private:
    void NoteClosedForm(const platform::Form& form) {
        shownForms_.erase(form.Name());
        if (form.Name() != kProgressWindow) return;
        const auto* list = dynamic_cast<const platform::ListBox*>(form.FindControl("List1"));
        session_.NoteProgressWindow(form.caption, list ? list->items : std::vector<std::string>{});
    }

    // Only what changed since the form's state was last printed comes out.
    void PrintFormChange(const platform::Form& form) {
        std::vector<std::string> lines = StateLines(form);
        std::vector<std::string>& shown = shownForms_[form.Name()];
        if (lines == shown) return;
        const std::unordered_set<std::string> before(shown.begin(), shown.end());
        for (const std::string& line : lines)
            if (!before.contains(line)) session_.Out() << line << '\n';
        session_.Out() << std::flush;
        shown = std::move(lines);
    }

    Session& session_;
    std::map<std::string, std::vector<std::string>> shownForms_;  // the state last printed, by form
};

}  // namespace

void PrepareStandardStreams() {}

std::unique_ptr<RunDesktop> OpenRunDesktop(const GlobalOptions& options, Session& session) {
    return std::make_unique<HeadlessRunDesktop>(options, session);
}

std::unique_ptr<AddinClient> NewAddin(Session& session) { return NewLinkedAddin(session.Repository()); }

}  // namespace torvik::cli
