// The headless desktop of the stand-in world: scripted answers for message boxes and the input
// box, a clipboard in memory, a virtual clock that fires form timers deterministically, a form
// runner driven by a script of user actions, and a record of everything the add-in shows.
// Only the stand-in world, the command line and the tests include this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Automation.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"

namespace torvik::headless {

// One thing the add-in showed or asked for. `Line()` is the stable one-line form that the
// command line prints: the kind, then name=value fields, values quoted and escaped as
// \r \n \t \" \\ where they hold anything but letters, digits and "-_./:".
struct Event {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string Field(const std::string& name) const;
    std::string Line() const;
};

// Something the script could not do, or a form or question the script left unanswered.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a user-action script.
struct Action {
    enum class Kind {
        Control,      // form control verb [argument]
        Wait,         // wait N: milliseconds on the virtual clock
        Answer,       // answer for the next message box: yes, no, ok, cancel
        Input,        // text for the next input box
        InputCancel,  // cancel the next input box
    };
    Kind kind = Kind::Control;
    std::string form;
    std::string control;
    std::string verb;      // click, keyclick, dblclick, select, type, choose, key, close
    std::string argument;  // the rest of the line, exactly as written
    std::uint32_t waitMs = 0;
    int lineNumber = 0;
    std::string text;  // the line as written, for error messages
};

// Parses a script; throws ScriptError naming the line that does not parse.
std::vector<Action> ParseScript(const std::string& text);

// A top-level window as the desktop lists it.
struct Window {
    platform::WindowHandle handle = 0;
    std::string className;
    bool visible = false;
    std::uint32_t style = 0;
};

class HeadlessDesktop : public platform::Desktop {
public:
    // --- configuration by the stand-in world, the command line and tests ---
    void Reset();  // back to a fresh desktop: no script, no events, clock at 0
    void SetScript(std::vector<Action> actions);
    void AppendScript(std::vector<Action> actions);
    // Actions not yet used.
    std::size_t PendingActions() const;
    void SetAppDataRoot(std::string root);     // the shell's per-user application-data folder
    void SetAppDataStatus(platform::FolderStatus status);
    void SetTempFolder(std::string folder);    // with its trailing separator
    void SetLibraryFolder(std::string folder);
    // A source of top-level windows at a given virtual time (the simulated DOORS has one).
    void SetWindowSource(std::function<std::vector<Window>(std::uint32_t nowMs)> source);
    // Idle virtual time a form may wait for its timers before the run fails.
    void SetIdleLimitMs(std::uint32_t ms);
    // Every event, as it happens.
    void SetEventSink(std::function<void(const Event&)> sink);
    const std::vector<Event>& Events() const;
    void ClearEvents();
    void Record(Event event);
    std::uint32_t Now() const;
    void AdvanceClock(std::uint32_t ms);  // fires due timers of the topmost open form

    // --- platform::Desktop ---
    platform::MsgAnswer MessageBox(const platform::MessageBoxSpec& spec) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    void ClipboardClear() override;
    void ClipboardSetText(const std::string& text) override;
    std::string ClipboardGetText() override;
    void EnumTopLevelWindows(const std::function<bool(platform::WindowHandle)>& visit) override;
    std::string WindowClassName(platform::WindowHandle window) override;
    bool IsWindowVisible(platform::WindowHandle window) override;
    std::uint32_t WindowStyle(platform::WindowHandle window) override;
    platform::WindowHandle ForegroundWindow() override;
    void SetForegroundWindow(platform::WindowHandle window) override;
    void MinimizeWindow(platform::WindowHandle window) override;
    std::uint32_t TickCount() override;
    void SetPointer(platform::Pointer pointer) override;
    void DoEvents() override;
    void ShowHelp(const std::string& helpFile, std::int32_t topic) override;
    void ExploreSelect(const std::string& path) override;
    platform::FolderAnswer AppDataFolder() override;
    std::string TempFolder() override;
    std::string LibraryFolder() override;

    // --- the form runner (used by platform::ShowModal and the forms' platform calls) ---
    void RunModal(platform::Form& form);
    void PopupMenu(platform::Form& form, platform::Menu& menu, std::int32_t x, std::int32_t y);
    void SendKeys(platform::Form& form, const std::string& keys);

private:
    struct State;
    std::shared_ptr<State> state_ = MakeState();
    static std::shared_ptr<State> MakeState();
};

// The desktop of this process, as platform::TheDesktop() returns it.
HeadlessDesktop& Desktop();

// Makes CreateAutomationObject(className) answer with objects of this factory; an empty factory
// unregisters the class.
void RegisterAutomationClass(const std::string& className,
                             std::function<std::shared_ptr<platform::DoorsAutomation>()> factory);

}  // namespace torvik::headless
