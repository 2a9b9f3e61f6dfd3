#include "win32/ScriptRunner.h"

#include <array>
#include <utility>

#include "platform/Error.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::cli::win32 {
namespace {

constexpr const wchar_t* kClockClass = L"QuenrowSimScriptClock";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kPeriodMs = 20;
// The controls of the system's message box: its text and its icon.
constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconId = 0x0440;

struct Button {
    int id;
    const char* name;
};
constexpr std::array<Button, 4> kButtons{{{IDYES, "yes"}, {IDNO, "no"}, {IDOK, "ok"}, {IDCANCEL, "cancel"}}};

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    return torvik::win32::Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(copied)));
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool IsMessageBox(HWND window) {
    return ClassOf(window) == L"#32770" && GetDlgItem(window, kMessageTextId) != nullptr;
}

bool HasButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    return button != nullptr && IsWindowVisible(button);
}

std::string ButtonsOf(HWND box) {
    if (HasButton(box, IDYES)) return HasButton(box, IDCANCEL) ? "yesnocancel" : "yesno";
    return HasButton(box, IDCANCEL) ? "okcancel" : "ok";
}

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

// Windows of this thread that are open and wait for a user.
std::vector<HWND> OpenWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            if (IsWindowVisible(window) && IsWindowEnabled(window) && ClassOf(window) != L"DOORSWindow")
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void Click(HWND box, int id) { SendMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0); }

}  // namespace

ScriptRunner::ScriptRunner(std::function<void(const headless::Event&)> record, std::uint32_t idleLimitMs)
    : record_(std::move(record)), idleLimitMs_(idleLimitMs) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClockClass, &type)) {
        type.lpfnWndProc = ClockProcedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = kClockClass;
        RegisterClassExW(&type);
    }
    clock_ = CreateWindowExW(0, kClockClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (clock_ == nullptr)
        throw torvik::Error(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(GetLastError())), "quenrow-sim",
                            "Cannot create the script runner's window");
    SetWindowLongPtrW(clock_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(clock_, kTimerId, kPeriodMs, nullptr);
}

ScriptRunner::~ScriptRunner() {
    KillTimer(clock_, kTimerId);
    DestroyWindow(clock_);
}

void ScriptRunner::Append(std::vector<headless::Action> actions) {
    for (headless::Action& action : actions) actions_.push_back(std::move(action));
}

LRESULT CALLBACK ScriptRunner::ClockProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        auto* self = reinterpret_cast<ScriptRunner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) self->Tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ScriptRunner::Tick() {
    // Runs inside the add-in's message loops: nothing may escape into them.
    try {
        Step();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void ScriptRunner::Step() {
    std::set<HWND> waiting;
    for (HWND window : OpenWindows()) {
        if (IsMessageBox(window)) {
            Answer(window);
        } else {
            waiting.insert(window);
        }
    }
    if (waiting.empty() || waiting != waiting_) idleSinceMs_ = GetTickCount();
    waiting_ = std::move(waiting);
    if (waiting_.empty() || GetTickCount() - idleSinceMs_ < idleLimitMs_) return;
    for (HWND window : waiting_) CloseUnscripted(window);
}

void ScriptRunner::Answer(HWND box) {
    headless::Event event{"msgbox",
                          {{"text", WindowText(GetDlgItem(box, kMessageTextId))},
                           {"icon", IconOf(box)},
                           {"buttons", ButtonsOf(box)},
                           {"title", WindowText(box)}}};
    if (const DWORD topic = GetWindowContextHelpId(box); topic != 0 && HasButton(box, IDHELP))
        event.fields.emplace_back("help", std::to_string(topic));
    const bool onlyOk = event.Field("buttons") == "ok";
    const headless::Action* next = actions_.empty() ? nullptr : &actions_.front();
    if (failure_ || ((next == nullptr || next->kind != headless::Action::Kind::Answer) && !onlyOk)) {
        record_(event);
        if (!failure_) Fail("a message box \"" + event.Field("text") + "\" was left unanswered");
        Click(box, HasButton(box, IDCANCEL) ? IDCANCEL : HasButton(box, IDNO) ? IDNO : IDOK);
        return;
    }
    std::string answer = "ok";
    std::string scripted;  // how an error names the action
    if (next != nullptr && next->kind == headless::Action::Kind::Answer) {
        answer = next->argument;
        scripted = headless::Describe(*next) + ": ";
        actions_.pop_front();
    }
    for (const Button& button : kButtons) {
        if (answer != button.name || !HasButton(box, button.id)) continue;
        event.fields.emplace_back("answer", answer);
        record_(event);
        Click(box, button.id);
        return;
    }
    record_(event);
    Fail(scripted + "the message box \"" + event.Field("text") + "\" has no button " + answer + " (buttons " +
         event.Field("buttons") + ")");
    Click(box, HasButton(box, IDCANCEL) ? IDCANCEL : HasButton(box, IDNO) ? IDNO : IDOK);
}

void ScriptRunner::CloseUnscripted(HWND window) {
    Fail("the window \"" + WindowText(window) + "\" stayed open with nothing scripted for it");
    PostMessageW(window, WM_CLOSE, 0, 0);
}

void ScriptRunner::Fail(std::string message) {
    if (!failure_) failure_ = std::move(message);
}

}  // namespace torvik::cli::win32
