/*
 * Plays a queue of scripted user actions against the real windows of the thread that creates the
 * runner, and reports what those windows show. Two paths feed it: a timer tick runs Step, which
 * does one piece of work and leaves the rest for a later tick, and a window hook runs Watch as
 * messages are handled, so that short-lived changes are not missed between ticks. Both keep the
 * map of open forms up to date through TrackForms. Actions are taken from the front of the queue;
 * one that cannot be done yet stays there and is tried again. The first failure stops the script,
 * after which boxes are dismissed and open forms are told to close.
 */
#include "win32/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/win32/InputBox.h"
#include "platform/win32/forms/Twips.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowNames.h"
#include "platform/win32/forms/WindowText.h"
#include "win32/UserInput.h"

namespace torvik::cli::win32 {
namespace {

using headless::Action;
using torvik::win32::forms::WindowText;

// The one runner of the thread, for its window-message hook.
ScriptRunner* threadRunner = nullptr;

// The time between two calls of Step. As a step does at most one scripted action, this also sets
// the fastest pace of the script.
constexpr UINT kPeriodMs = 20;
// The controls of the system's message box: its text and its icon.
constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconId = 0x0440;

// Ties a dialog button's system id to the word that an answer action uses for it.
struct Button {
    int id;
    const char* name;
};
// An answer outside these four words matches no entry, so AnswerMessageBox fails on it and
// dismisses the box.
constexpr std::array<Button, 4> kButtons{{{IDYES, "yes"}, {IDNO, "no"}, {IDOK, "ok"}, {IDCANCEL, "cancel"}}};

// #32770 is the system's class for dialog boxes, shared by message boxes and the input box; the
// two are told apart by the control ids they contain.
bool IsDialogBox(HWND window) { return ClassOf(window) == L"#32770"; }
bool IsMessageBox(HWND window) { return IsDialogBox(window) && GetDlgItem(window, kMessageTextId) != nullptr; }
bool IsInputBox(HWND window) {
    return IsDialogBox(window) && GetDlgItem(window, torvik::win32::kInputBoxTextId) != nullptr;
}
bool IsForm(HWND window) { return ClassOf(window) == torvik::win32::forms::kFormClass; }

// The system's pop-up menu window while one is shown.
HWND ShownPopupMenu() {
    // With a null parent the search runs over the desktop's children, not just this thread's
    // windows, and hidden menu windows are passed over. WatchPopupMenu therefore still asks the
    // forms which of them has a menu open.
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu != nullptr;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))
        if (IsWindowVisible(menu)) return menu;
    return nullptr;
}

// MN_GETHMENU asks a menu window for the handle of the menu it displays, which the item functions
// need.
HMENU MenuOf(HWND menuWindow) { return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0)); }

// The caption is cut at 255 characters plus the terminator; a failed read or an entry without text
// gives an empty string.
std::string EntryCaption(HMENU menu, int position) {
    wchar_t text[256];
    const int length = GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return torvik::win32::Narrow({text, static_cast<std::size_t>(length > 0 ? length : 0)});
}

// A button that exists but is hidden counts as absent, so that only what a user could click is
// reported or clicked.
bool HasButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    return button != nullptr && IsWindowVisible(button);
}

// Yes and Cancel alone decide the result: both visible give yesnocancel, Cancel without Yes gives
// okcancel. The result matters beyond the record, because "ok" lets AnswerMessageBox answer
// without a script.
std::string ButtonsOf(HWND box) {
    if (HasButton(box, IDYES)) return HasButton(box, IDCANCEL) ? "yesnocancel" : "yesno";
    return HasButton(box, IDCANCEL) ? "okcancel" : "ok";
}

// The icon is recognised by its handle: the system's stock icons are shared, so loading one again
// yields the same handle that the box holds. Any other icon is reported as none.
std::string IconOf(HWND box) {
    HWND control = GetDlgItem(box, kMessageIconId);
    if (control == nullptr || !IsWindowVisible(control)) return "none";
    const auto icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    const std::array<std::pair<LPCWSTR, const char*>, 4> shared{{{IDI_HAND, "critical"},
                                                                 {IDI_QUESTION, "question"},
                                                                 {IDI_EXCLAMATION, "exclamation"},
                                                                 {IDI_ASTERISK, "information"}}};
    for (const auto& [id, name] : shared)
        if (icon == LoadIconW(nullptr, id)) return name;
    return "none";
}

// The box's way out that changes least: Cancel, No, or OK.
void Dismiss(HWND box) {
    const int id = HasButton(box, IDCANCEL) ? IDCANCEL : HasButton(box, IDNO) ? IDNO : IDOK;
    // Sent rather than posted, so the box has handled the click when this returns.
    SendMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0);
}

// The vector to fill travels through the LPARAM. Returning TRUE keeps the enumeration going; FALSE
// would end it at that window.
BOOL CALLBACK CollectVisible(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && ClassOf(window) != L"DOORSWindow")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// This thread's visible top-level windows, topmost first.
std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Reads the rows of the control List1. A form without that control gives no lines, as does an
// error from LB_GETCOUNT, which is negative.
std::vector<std::string> ListLines(HWND form) {
    std::vector<std::string> lines;
    HWND list = torvik::win32::forms::FindControlWindow(form, "List1");
    if (list == nullptr) return lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        // LB_GETTEXT also writes a terminator, hence one character more than the length: a row of
        // 5 characters gets a buffer of 6 and is cut back to 5 below. A failed length (LB_ERR, -1)
        // counts as 0.
        std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
        lines.push_back(torvik::win32::Narrow(text));
    }
    return lines;
}

// The keys that the "key" verb understands; for anything else DoControlAction fails the run.
std::optional<UINT> KeyOf(const std::string& keys) {
    if (keys == "{F1}") return VK_F1;
    if (keys == "{ENTER}") return VK_RETURN;
    if (keys == "{ESC}") return VK_ESCAPE;
    return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(std::function<void(const headless::Event&)> record, ProgressSink progressClosed,
                           std::uint32_t idleLimitMs)
    : record_(std::move(record)),
      progressClosed_(std::move(progressClosed)),
      idleLimitMs_(idleLimitMs),
      clock_(kPeriodMs, [this] { Tick(); }) {
    // Set before the hook is installed, since the hook procedure is static and finds the runner
    // only through this pointer.
    threadRunner = this;
    // The hook covers the current thread alone, so the runner must be created on the thread that
    // owns the forms. This kind of hook is called after the window procedure has handled the
    // message, when a shown or hidden window already has its new state.
    formWatch_.Reset(SetWindowsHookExW(WH_CALLWNDPROCRET, AfterWindowProcedure, nullptr, GetCurrentThreadId()));
    // Starts the idle count now; from its initial 0 it would be measured from the start of the
    // tick counter.
    Progressed();
}

ScriptRunner::~ScriptRunner() {
    // The hook goes first, so that no message reaches the procedure for a runner that is being
    // destroyed.
    formWatch_.Reset();
    threadRunner = nullptr;
}

// Adds behind whatever is still pending, so a script can be handed over in parts.
void ScriptRunner::Append(std::vector<Action> actions) {
    for (Action& action : actions) actions_.push_back(std::move(action));
}

// Called by the system in the midst of message handling, so an exception must not leave it: it
// becomes the run's failure. The next hook in the chain is called in every case.
LRESULT CALLBACK ScriptRunner::AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && threadRunner != nullptr) {
        try {
            threadRunner->Watch(*sent);
        } catch (const std::exception& error) {
            threadRunner->Fail(error.what());
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ScriptRunner::Watch(const CWPRETSTRUCT& sent) {
    if (sent.message == WM_WINDOWPOSCHANGED && IsForm(sent.hwnd)) {
        // Plain moves, resizes and changes of stacking order carry neither flag and are ignored.
        if ((reinterpret_cast<const WINDOWPOS*>(sent.lParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
            TrackForms();
        return;
    }
    // The progress window's list, row by row as the form changes it (it is gone by the time the
    // form hides).
    if (sent.message != LB_INSERTSTRING && sent.message != LB_DELETESTRING) return;
    // The list's parent is its form. A form that TrackForms has not recorded yet is not found
    // here; its rows are read by ListLines when it is recorded.
    const auto form = forms_.find(GetParent(sent.hwnd));
    if (form == forms_.end() || form->second.name != "frmImport" ||
        torvik::win32::forms::WindowName(sent.hwnd) != "List1")
        return;
    std::vector<std::string>& lines = form->second.lines;
    // LB_INSERTSTRING takes -1 for "at the end", which becomes a huge unsigned number here. With 3
    // lines it is clamped to 3 and the text is appended; a deletion clamped to 3 finds no such row
    // and does nothing.
    const std::size_t row = std::min(static_cast<std::size_t>(sent.wParam), lines.size());
    if (sent.message == LB_DELETESTRING) {
        if (row < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(row),
                     torvik::win32::Narrow(reinterpret_cast<const wchar_t*>(sent.lParam)));
    }
}

void ScriptRunner::Tick() {
    // Runs inside the add-in's message loops: nothing may escape into them.
    try {
        Step();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

// The order is the priority: boxes first, as they block the forms beneath them, then an open menu,
// the next scripted action, a self-answering button and last the idle limit. An early return
// leaves the rest to a later tick.
void ScriptRunner::Step() {
    TrackForms();
    const std::vector<HWND> windows = ThreadWindows();
    std::set<HWND> stillOpen(windows.begin(), windows.end());
    // Handles of closed boxes must be forgotten, because the system may give the same handle to a
    // later box, which would then go unanswered.
    std::erase_if(answered_, [&stillOpen](HWND box) { return !stillOpen.contains(box); });
    for (HWND window : windows) {
        if (answered_.contains(window)) continue;
        // Boxes are handled before the wait is looked at, so one that opens during a `wait` is
        // answered at once, by the action that follows the wait.
        if (IsMessageBox(window)) return AnswerMessageBox(window);
        if (IsInputBox(window)) return AnswerInputBox(window);
    }
    // An open menu takes the keyboard and mouse, so nothing but a `choose` may go on while it is
    // shown.
    if (WatchPopupMenu() && (actions_.empty() || actions_.front().verb != "choose")) return;
    const DWORD now = GetTickCount();
    if (static_cast<LONG>(now - waitUntilMs_) < 0) return;
    if (!failure_ && !actions_.empty()) {
        const Action& next = actions_.front();
        if (next.kind == Action::Kind::Wait) {
            // The time runs from the moment the wait reaches the front. The action leaves the
            // queue at once, and later ticks stop at the check above until the time is over.
            waitUntilMs_ = now + next.waitMs;
            actions_.pop_front();
            return Progressed();
        }
        // True also covers an action that failed, so it leaves the queue too. Answers and inputs
        // at the front are not handled here: they stay until their box opens or the idle limit
        // passes.
        if (next.kind == Action::Kind::Control && DoControlAction(next)) {
            actions_.pop_front();
            return Progressed();
        }
    }
    if (!failure_ && AnswerItself()) return Progressed();
    // After a failure the open forms are closed without waiting for the idle limit, again on later
    // ticks for as long as one remains.
    if (!forms_.empty() && (failure_ || now - lastProgressMs_ >= idleLimitMs_)) CloseWhatWaits();
}

// Compares the forms now visible with those recorded, reporting closed ones before new ones. It is
// called from both the hook and the tick; a form already recorded causes no second event.
void ScriptRunner::TrackForms() {
    std::vector<HWND> shown;
    for (HWND window : ThreadWindows())
        if (IsForm(window)) shown.push_back(window);
    std::map<HWND, OpenForm> open;
    for (auto& [window, form] : forms_) {
        if (std::find(shown.begin(), shown.end(), window) != shown.end()) {
            open.emplace(window, std::move(form));
            continue;
        }
        record_({"form-close", {{"form", form.name}, {"caption", form.caption}}});
        // The lines come from the copy that Watch kept, as the list itself may already be empty or
        // gone.
        if (form.name == "frmImport") progressClosed_(form.caption, form.lines);
        Progressed();
    }
    // Shown last first: a nested form comes after the form that opened it.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        HWND window = *it;
        if (open.contains(window)) {
            // A form may change its title while open; refreshing it lets the close event carry the
            // latest one seen.
            open[window].caption = WindowText(window);
            continue;
        }
        OpenForm form{torvik::win32::forms::WindowName(window), WindowText(window), ListLines(window)};
        record_({"form-open", {{"form", form.name}, {"caption", form.caption}}});
        Progressed();
        open.emplace(window, std::move(form));
    }
    forms_ = std::move(open);
}

void ScriptRunner::AnswerMessageBox(HWND box) {
    // Marked before the click, so that a tick that runs while the box is still closing does not
    // answer it again.
    answered_.insert(box);
    Progressed();
    headless::Event event{"msgbox",
                          {{"text", WindowText(GetDlgItem(box, kMessageTextId))},
                           {"icon", IconOf(box)},
                           {"buttons", ButtonsOf(box)},
                           {"title", WindowText(box)}}};
    // A topic is recorded only when the box also shows a Help button, the one way a user could
    // reach it.
    if (const DWORD topic = GetWindowContextHelpId(box); topic != 0 && HasButton(box, IDHELP))
        event.fields.emplace_back("help", std::to_string(topic));
    const bool onlyOk = event.Field("buttons") == "ok";
    const Action* next = actions_.empty() ? nullptr : &actions_.front();
    const bool scripted = next != nullptr && next->kind == Action::Kind::Answer;
    // A box with a real choice needs an answer at the front of the queue. With Yes and No shown
    // and a click next in the script, the run fails and Dismiss presses No. A box with only OK
    // passes and leaves that click in the queue.
    if (failure_ || (!scripted && !onlyOk)) {
        record_(event);
        Fail("a message box \"" + event.Field("text") + "\" was left unanswered");
        return Dismiss(box);
    }
    std::string answer = "ok";
    std::string named;  // how an error names the action
    if (scripted) {
        answer = next->argument;
        // Copied before the action is removed, because `next` points into the queue and is invalid
        // after pop_front.
        named = headless::Describe(*next) + ": ";
        actions_.pop_front();
    }
    for (const Button& button : kButtons) {
        if (answer != button.name || !HasButton(box, button.id)) continue;
        event.fields.emplace_back("answer", answer);
        // Recorded before the click, which lets the program go on and cause further events; the
        // other way round they could come ahead of this one.
        record_(event);
        SendMessageW(GetDlgItem(box, button.id), BM_CLICK, 0, 0);
        return;
    }
    record_(event);
    // An "answer yes" for a box with only OK ends here, with the text "has no button yes (buttons
    // ok)".
    Fail(named + "the message box \"" + event.Field("text") + "\" has no button " + answer + " (buttons " +
         event.Field("buttons") + ")");
    Dismiss(box);
}

// Unlike a message box with only OK, an input box has no default way on: without an input or
// input-cancel at the front the run fails.
void ScriptRunner::AnswerInputBox(HWND box) {
    answered_.insert(box);
    Progressed();
    HWND edit = GetDlgItem(box, torvik::win32::kInputBoxTextId);
    headless::Event event{"inputbox",
                          {{"prompt", WindowText(GetDlgItem(box, torvik::win32::kInputBoxPromptId))},
                           {"title", WindowText(box)},
                           {"default", WindowText(edit)}}};
    const Action* next = actions_.empty() ? nullptr : &actions_.front();
    if (failure_ || next == nullptr ||
        (next->kind != Action::Kind::Input && next->kind != Action::Kind::InputCancel)) {
        record_(event);
        Fail("an input box \"" + event.Field("prompt") + "\" was left unanswered");
        return Dismiss(box);
    }
    const bool cancelled = next->kind == Action::Kind::InputCancel;
    // A cancelled box is recorded with an empty answer, the same as typing nothing and pressing
    // OK.
    event.fields.emplace_back("answer", cancelled ? std::string() : next->argument);
    record_(event);
    if (!cancelled) TypeText(edit, next->argument);
    actions_.pop_front();
    // Posted after the characters, so that OK comes once they are typed.
    PostMessageW(GetDlgItem(box, cancelled ? IDCANCEL : IDOK), BM_CLICK, 0, 0);
}

// Returning false keeps the action at the front for the next tick. Mistakes in the script that
// waiting cannot mend call Fail and return true instead.
bool ScriptRunner::DoControlAction(const Action& action) {
    HWND form = torvik::win32::forms::FindFormWindow(action.form);
    if (form == nullptr || !IsWindowEnabled(form)) return false;  // not open yet, or under a nested dialog
    if (action.verb == "close") {
        // Posted, so the form closes from its message loop and not inside this tick.
        PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if (action.verb == "key") {
        const std::optional<UINT> key = KeyOf(action.argument);
        if (!key) {
            Fail(headless::Describe(action) + ": unknown keys " + action.argument);
            return true;
        }
        HWND focus = GetFocus();
        // The key goes to the control with the focus if it belongs to this form, else to the form
        // itself.
        Stroke(focus != nullptr && IsChild(form, focus) ? focus : form, *key);
        return true;
    }
    // Handled before the control lookup, since here action.control names a menu, which is not a
    // child window of the form.
    if (action.verb == "choose") return ChooseFromMenu(form, action);
    HWND control = torvik::win32::forms::FindControlWindow(form, action.control);
    if (control == nullptr) {
        Fail(headless::Describe(action) + ": the form " + action.form + " has no control " + action.control);
        return true;
    }
    if (!IsWindowEnabled(control) || !IsWindowVisible(control)) return false;  // a user waits for it
    if (action.verb == "click") {
        Click(control);
    } else if (action.verb == "keyclick") {
        SetFocus(control);
        Stroke(control, VK_SPACE);
    } else if (action.verb == "press") {
        PressMouse(control);
    } else if (action.verb == "type") {
        // A combo box takes the text in its edit field, its first child.
        HWND edit = GetWindow(control, GW_CHILD);
        TypeText(edit != nullptr ? edit : control, action.argument);
    } else if (action.verb == "dropdown") {
        SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
    } else if (action.verb == "select" || action.verb == "dblclick") {
        const bool doubleClick = action.verb == "dblclick";
        // A double click may leave out its row and then uses "#0"; a select passes its argument on
        // as it is.
        const std::optional<std::vector<int>> rows =
            FindRows(control, doubleClick && action.argument.empty() ? "#0" : action.argument);
        if (!rows) return false;  // the row is not in the list yet
        SelectRows(control, *rows, doubleClick);
    } else {
        Fail(headless::Describe(action) + ": the Windows runner cannot " + action.verb + " yet");
    }
    return true;
}

// popupMenu_ holds the menu window already reported, so a menu that stays open over many ticks
// gives one event. It is cleared once no menu is visible, so the next one is reported even if it
// gets the same handle.
bool ScriptRunner::WatchPopupMenu() {
    HWND menuWindow = ShownPopupMenu();
    if (menuWindow == nullptr) {
        popupMenu_ = nullptr;
        return false;
    }
    if (menuWindow == popupMenu_) return true;
    for (const auto& [window, form] : forms_) {
        const std::string menu = torvik::win32::forms::OpenPopupMenuName(window);
        if (menu.empty()) continue;
        popupMenu_ = menuWindow;
        Progressed();
        RECT place{};
        GetWindowRect(menuWindow, &place);
        POINT corner{place.left, place.top};
        // Turns the menu's screen position into one relative to the form's client area. With the
        // client area starting at x 300 and the menu at 340, x is 40 pixels, which at 96 dpi (15
        // twips a pixel) is 600 twips.
        ScreenToClient(window, &corner);
        const torvik::win32::forms::Dpi dpi = torvik::win32::forms::ScreenDpi();
        record_({"popup",
                 {{"form", form.name},
                  {"menu", menu},
                  {"x", std::to_string(torvik::win32::forms::PixelsToTwips(corner.x, dpi.x))},
                  {"y", std::to_string(torvik::win32::forms::PixelsToTwips(corner.y, dpi.y))}}});
        const bool chosen = !actions_.empty() && actions_.front().verb == "choose" &&
                            actions_.front().form == form.name && actions_.front().control == menu;
        // Without a matching `choose` at the front, Esc is posted to the menu; the action at the
        // front is left for later.
        if (!chosen) PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
        return true;
    }
    // A menu is visible but no form claims it yet. It is not remembered, so the next tick asks the
    // forms again.
    return true;
}

// Works over several ticks, one key each, reading the highlight afresh every time. If nothing is
// highlighted and the item is third, with no separators, three ticks send Down and the fourth,
// finding it highlighted, sends Enter and returns true.
bool ScriptRunner::ChooseFromMenu(HWND form, const Action& action) {
    HWND menuWindow = ShownPopupMenu();
    if (menuWindow == nullptr || menuWindow != popupMenu_ ||
        torvik::win32::forms::OpenPopupMenuName(form) != action.control)
        return false;  // not open yet
    HMENU menu = MenuOf(menuWindow);
    const int count = menu != nullptr ? GetMenuItemCount(menu) : 0;
    int target = -1;
    int highlighted = -1;
    for (int position = 0; position < count; ++position) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        if ((state & MF_HILITE) != 0) highlighted = position;
        // The first entry that matches wins; the loop still runs on to find the highlighted one.
        if (target < 0 && headless::NamesMenuItem(action.argument, torvik::win32::forms::MenuItemName(menu, position),
                                                   EntryCaption(menu, position)))
            target = position;
    }
    // The failures say what the Linux desktop's say.
    const auto refuse = [&](const std::string& why) {
        // Fails the run, closes the menu with Esc and returns true, so that the action is not
        // tried again.
        Fail(why + " (" + headless::Describe(action) + ")");
        PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
        return true;
    };
    if (target < 0)
        return refuse("menu " + action.control + " of form " + action.form + " has no item \"" + action.argument + "\"");
    // Checked before any key is sent, since Enter on a greyed item would choose nothing.
    if ((GetMenuState(menu, static_cast<UINT>(target), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0)
        return refuse("control " + torvik::win32::forms::MenuItemName(menu, target) + " of form " + action.form +
                      " is disabled");
    // One key a step, as the menu moves its highlight: down to the item, then Enter.
    PostMessageW(menuWindow, WM_KEYDOWN, highlighted == target ? VK_RETURN : VK_DOWN, 1);
    return highlighted == target;
}

bool ScriptRunner::AnswerItself() {
    // A wait, answer or input at the front holds back all self-answering buttons.
    const bool scriptWaits = !actions_.empty() && actions_.front().kind != Action::Kind::Control;
    if (scriptWaits) return false;
    for (const headless::SelfAnsweringButton& self : selfAnswering_) {
        // Only the action at the front is compared: if it is for this form, the script acts and
        // the button is left alone.
        if (!actions_.empty() && actions_.front().form == self.form) continue;
        for (const auto& [window, form] : forms_) {
            if (form.name != self.form || !IsWindowEnabled(window)) continue;
            HWND button = torvik::win32::forms::FindControlWindow(window, self.button);
            if (button == nullptr || !IsWindowEnabled(button) || !IsWindowVisible(button)) continue;
            Click(button);
            return true;
        }
    }
    return false;
}

// Whether the action waits for its open form's control to be enabled (true) or for the row it
// selects to be listed (false); nothing when it waits for neither.
std::optional<bool> ScriptRunner::WaitsInVain(const Action& action) const {
    if (action.kind != Action::Kind::Control) return std::nullopt;
    const auto form = std::find_if(forms_.begin(), forms_.end(),
                                   [&](const auto& open) { return open.second.name == action.form; });
    if (form == forms_.end()) return std::nullopt;
    HWND control = torvik::win32::forms::FindControlWindow(form->first, action.control);
    if (control == nullptr) return std::nullopt;
    if (!IsWindowEnabled(control)) return true;
    // Only `select` is checked for a missing row; other verbs get the general message from
    // CloseWhatWaits.
    if (action.verb == "select" && !FindRows(control, action.argument)) return false;
    return std::nullopt;
}

void ScriptRunner::CloseWhatWaits() {
    // Joins the open forms' names for the message: forms A and B give "A, B", in the order of
    // their window handles.
    const std::string names = [this] {
        std::string text;
        for (const auto& [window, form] : forms_) text += (text.empty() ? "" : ", ") + form.name;
        return text;
    }();
    if (actions_.empty())
        Fail("the form(s) " + names + " stayed open with nothing scripted for them");
    else if (const std::optional<bool> disabled = WaitsInVain(actions_.front()))
        Fail(headless::WaitedInVainMessage(actions_.front(), *disabled, idleLimitMs_));
    else
        Fail("the form(s) " + names + " stayed open; the next action " + headless::Describe(actions_.front()) +
             " could not be done");
    // Posting matters here: a close that hid the form at once would reach TrackForms through the
    // hook and replace forms_ while this loop runs over it.
    for (const auto& [window, form] : forms_) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Progressed();
}

// Keeps the first failure, as later ones often follow from it. Once it is set, Step takes no more
// actions from the script.
void ScriptRunner::Fail(std::string message) {
    if (!failure_) failure_ = std::move(message);
}

}  // namespace torvik::cli::win32
