// The headless desktop of the stand-in world: scripted answers for message boxes and the input
// box, a clipboard in memory, a virtual clock that fires form timers deterministically, a form
// runner driven by a script of user actions, and a record of everything the add-in shows.
// Only the stand-in world, the command line and the tests include this header. The scripts'
// language and the events' line form are sim/script/Script.h.
//
// Boxes: a message box takes the next action when it is an `answer`, which must name one of its
// buttons; a box with only an OK button answers OK by itself when anything else comes next; any
// other box needs its answer. An input box needs `input` or `input-cancel` next.
//
// Forms: ShowModal loads the form, records "form-open", then, while the form is open, takes the
// next action when it is for this form, lets the time of a `wait` pass, or lets idle time pass
// up to the next due timer; anything else ends the run with a ScriptError. An action for a
// control that is disabled, or a `select` of a row that is not in the list yet, waits while a
// timer runs, as a user waits for a button to come alive or a row to appear. Only the topmost open
// form's timers fire: a nested modal form suspends its parent's timers, and a parent timer that
// came due meanwhile fires once, at the next time that passes after the nested form closed.
// Timers due at the same moment fire in the order of the form's controls. Time passes only
// through `wait`, idle time, AdvanceClock and Reset; DoEvents lets nothing run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Automation.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "sim/script/Script.h"

namespace torvik::headless {

// The virtual tick count of a fresh desktop.
inline constexpr std::uint32_t kStartTickMs = 1000;
// Idle virtual time a form may wait for its timers after the last action the script gave.
inline constexpr std::uint32_t kDefaultIdleLimitMs = 60000;
// Form::TextWidth: every character (code point) is this wide, in twips, in every font.
inline constexpr std::int32_t kTwipsPerCharacter = 105;

// The name of a kind of control as messages and listings give it ("button", "list box").
std::string ControlKindName(platform::ControlKind kind);
// The verbs of the user actions that a control of that kind takes; none for one that the user
// cannot act on. A menu's "choose" picks one of its items while it is open as a pop-up menu.
const std::vector<std::string>& ControlVerbs(platform::ControlKind kind);

// Where the mouse pointer rests, in twips of the client area of the form whose control the last
// mouse verb acted on; (0, 0) on a fresh desktop.
struct PointerPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A top-level window as the desktop lists it.
struct Window {
    platform::WindowHandle handle = 0;
    std::string className;
    bool visible = false;
    std::uint32_t style = 0;
};

namespace detail {
struct DesktopState;
}

class HeadlessDesktop : public platform::Desktop {
public:
    // --- configuration by the stand-in world, the command line and tests ---
    // Back to a fresh desktop: no script, no events, no failure, no window source, no hooks,
    // default folders and idle limit, the clock at `startMs`. Not while a form is open;
    // references from Events() do not survive it.
    void Reset(std::uint32_t startMs = kStartTickMs);
    void SetScript(std::vector<Action> actions);
    void AppendScript(std::vector<Action> actions);
    // Actions not yet used.
    std::size_t PendingActions() const;
    // The shell's per-user application-data folder, created when missing; by default a folder
    // inside this desktop's own temporary folder.
    void SetAppDataRoot(std::string root);
    // Anything but Ok makes AppDataFolder answer that status with the empty path.
    void SetAppDataStatus(platform::FolderStatus status);
    // Given with or without its trailing separator, answered with it. By default a folder of
    // this desktop under the system's temporary folder, created on first use and removed with
    // the desktop (or by Reset).
    void SetTempFolder(std::string folder);
    void SetLibraryFolder(std::string folder);  // "/opt/quenrow" by default
    // The installation's settings; none by default.
    void SetSetting(const std::string& name, std::string value);
    // A source of top-level windows at a given virtual time (the simulated DOORS has one).
    void SetWindowSource(std::function<std::vector<Window>(std::uint32_t nowMs)> source);
    // The foreground window before the add-in changes it, without an event; 0 by default.
    void SetInitialForegroundWindow(platform::WindowHandle window);
    // Idle virtual time a form may wait for its timers before the run fails.
    void SetIdleLimitMs(std::uint32_t ms);
    // Every event, as it happens.
    void SetEventSink(std::function<void(const Event&)> sink);
    // Runs after a form has closed and its "form-close" event was recorded.
    void SetFormCloseHook(std::function<void(const platform::Form&)> hook);
    // Runs once a form has opened and after each user action on it that leaves it open.
    void SetFormChangeHook(std::function<void(const platform::Form&)> hook);
    // Runs when a form cannot go on (nothing scripted for it, no timer to wait for), before the
    // run fails: the moment to show what the form holds.
    void SetStuckHook(std::function<void(const platform::Form&)> hook);
    // Buttons clicked by themselves, once enabled and visible, when their form would otherwise
    // be stuck; none by default.
    void SetSelfAnsweringButtons(std::vector<SelfAnsweringButton> buttons);
    // Runs each time a control repaints itself (platform::Control::Refresh), while the handler
    // that asked for it goes on: the moments at which a busy form shows progress.
    void SetRefreshHook(std::function<void(const platform::Control&)> hook);
    const std::vector<Event>& Events() const;
    void ClearEvents();
    void Record(Event event);
    std::uint32_t Now() const;
    PointerPosition MousePointer() const;
    // Lets time pass. Outside event handlers it fires the due timers of the topmost open form;
    // inside one (the add-in is busy) it only moves the clock, and due timers fire once the
    // form waits again.
    void AdvanceClock(std::uint32_t ms);
    // The message of the first ScriptError of this run. Once a run has failed, every further
    // scripted step raises that error again, so that add-in code that catches and carries on
    // cannot keep the run going.
    const std::optional<std::string>& Failure() const;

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
    std::optional<std::string> Setting(const std::string& name) override;

    // --- the form runner (used by platform::ShowModal and the forms' platform calls) ---
    // Runs a form that platform::ShowModal has marked open, until it closes.
    void RunModal(platform::Form& form);
    void PopupMenu(platform::Form& form, platform::Menu& menu, std::int32_t x, std::int32_t y);
    void SendKeys(platform::Form& form, const std::string& keys);
    void Refresh(const platform::Control& control);

private:
    std::shared_ptr<detail::DesktopState> state_ = MakeState(kStartTickMs);
    static std::shared_ptr<detail::DesktopState> MakeState(std::uint32_t startMs);
};

// The desktop of this process, as platform::TheDesktop() returns it.
HeadlessDesktop& Desktop();

// Makes CreateAutomationObject(className) answer with objects of this factory; an empty factory
// unregisters the class. Other class names raise 0x800401F3 "Invalid class string".
void RegisterAutomationClass(const std::string& className,
                             std::function<std::shared_ptr<platform::DoorsAutomation>()> factory);

}  // namespace torvik::headless
