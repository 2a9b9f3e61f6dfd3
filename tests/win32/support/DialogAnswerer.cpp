#include "support/DialogAnswerer.h"

#include <algorithm>

#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowText.h"

namespace torvik::win32::testing {

namespace {

// The id that a message box gives its text.
constexpr int kMessageTextId = 0xFFFF;

struct Search {
    DWORD process;
    std::vector<HWND> dialogs;
};

BOOL CALLBACK FindDialogs(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64];
    if (process == search->process && IsWindowVisible(window) && GetClassNameW(window, className, 64) &&
        std::wstring_view(className) == L"#32770")
        search->dialogs.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectButton(HWND child, LPARAM lParam) {
    wchar_t className[32];
    if (GetClassNameW(child, className, 32) && _wcsicmp(className, L"Button") == 0)
        reinterpret_cast<std::vector<int>*>(lParam)->push_back(GetDlgCtrlID(child));
    return TRUE;
}

}  // namespace

// thread_ is declared last, so Watch starts only when the other members that it uses are built.
DialogAnswerer::DialogAnswerer(int button, std::string typed)
    : button_(button), typed_(std::move(typed)), thread_([this] { Watch(); }) {}

DialogAnswerer::~DialogAnswerer() {
    // Watch reads stop_ only between passes, so join waits for the current pass and its sleep to
    // end.
    stop_ = true;
    thread_.join();
}

std::vector<SeenDialog> DialogAnswerer::Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
}

void DialogAnswerer::Watch() {
    while (!stop_) {
        Search search{GetCurrentProcessId(), {}};
        EnumWindows(FindDialogs, reinterpret_cast<LPARAM>(&search));
        for (HWND dialog : search.dialogs) {
            if (std::find(answered_.begin(), answered_.end(), dialog) != answered_.end()) continue;
            SeenDialog seen{forms::WindowText(dialog), {}, {}};
            if (HWND text = GetDlgItem(dialog, kMessageTextId)) seen.text = forms::WindowText(text);
            EnumChildWindows(dialog, CollectButton, reinterpret_cast<LPARAM>(&seen.buttonIds));
            if (!typed_.empty())
                if (HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr))
                    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(typed_).c_str()));
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(std::move(seen));
            }
            answered_.push_back(dialog);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button_)));
        }
        Sleep(20);
    }
}

}  // namespace torvik::win32::testing
