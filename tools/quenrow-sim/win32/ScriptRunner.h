// The user of a Windows run: drives this thread's real windows from the user-action script as a
// user does, and records what they show in the Linux desktop's event format.
// - Message boxes: recorded as "msgbox" (text, icon, buttons, title, help topic, answer); the
//   next `answer` names the button that is clicked, and a box with only OK answers itself when
//   anything else comes next.
// - The input box: recorded as "inputbox" (prompt, title, default, answer); `input` types the
//   text and clicks OK, `input-cancel` clicks Cancel.
// - Forms, found by their names: "form-open" and "form-close" the moment they show and hide (the
//   progress window's title and lines go to their own sink after its close), and the control actions sent as mouse
//   and keyboard messages. An action waits while its form is not open or not enabled, its
//   control disabled or hidden, or its row not in the list yet. `wait N` lets N milliseconds
//   pass on the real clock. A self-answering button is clicked once it is enabled, when the
//   script holds nothing for its form.
// - Pop-up menus: recorded as "popup" (form, menu, and the menu's place in the form in twips)
//   once open; `choose` picks the item by its name or caption with the keys a user presses (down
//   to the item, then Enter); a menu with nothing scripted for it is closed with Esc, as on
//   Linux, where nothing is then chosen.
// A step the script cannot do, and any window that stays open longer than the idle limit with
// nothing done, ends the run with a failure; the window is then closed, so that a run never waits
// for a user who is not there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/com/UniqueHandle.h"
#include "sim/script/Script.h"
#include "sim/win32/TickWindow.h"

namespace torvik::cli::win32 {

class ScriptRunner {
public:
    // Receives the progress window's title and its lines as they were when it closed.
    using ProgressSink = std::function<void(const std::string& title, const std::vector<std::string>& lines)>;

    ScriptRunner(std::function<void(const headless::Event&)> record, ProgressSink progressClosed,
                 std::uint32_t idleLimitMs);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void Append(std::vector<headless::Action> actions);
    // Buttons the user presses when their form is open with nothing scripted for it, as on Linux.
    void SetSelfAnsweringButtons(std::vector<headless::SelfAnsweringButton> buttons) {
        selfAnswering_ = std::move(buttons);
    }
    std::size_t Pending() const { return actions_.size(); }
    // The first failure of the run.
    const std::optional<std::string>& Failure() const { return failure_; }

private:
    struct OpenForm {
        std::string name;
        std::string caption;
        std::vector<std::string> lines;  // the progress window's list, as last seen
    };

    static LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam);
    void Tick();
    void Step();
    void TrackForms();
    void Watch(const CWPRETSTRUCT& sent);
    void AnswerMessageBox(HWND box);
    void AnswerInputBox(HWND box);
    // True when the action was done; false while it has to wait.
    bool DoControlAction(const headless::Action& action);
    // Records the form's pop-up menu once it is open and closes one that the script does not
    // choose from; true while a menu is open.
    bool WatchPopupMenu();
    // True when the item was chosen (or the choice failed); false while it has to wait.
    bool ChooseFromMenu(HWND form, const headless::Action& action);
    // True when a self-answering button could be pressed now and was.
    bool AnswerItself();
    std::optional<bool> WaitsInVain(const headless::Action& action) const;
    void CloseWhatWaits();
    void Fail(std::string message);
    void Progressed() { lastProgressMs_ = GetTickCount(); }

    std::function<void(const headless::Event&)> record_;
    ProgressSink progressClosed_;
    std::uint32_t idleLimitMs_;
    std::deque<headless::Action> actions_;
    std::vector<headless::SelfAnsweringButton> selfAnswering_;
    std::optional<std::string> failure_;
    std::map<HWND, OpenForm> forms_;
    std::set<HWND> answered_;  // boxes clicked, until they are gone
    HWND popupMenu_ = nullptr; // the pop-up menu window recorded as open
    DWORD waitUntilMs_ = 0;
    DWORD lastProgressMs_ = 0;
    sim::win32::TickWindow clock_;
    torvik::win32::UniqueHook formWatch_;  // sees forms show and hide at once, in order with everything else
};

}  // namespace torvik::cli::win32
