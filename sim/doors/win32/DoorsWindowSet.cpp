/*
 * Keeps a set of real windows equal to what the simulated state lists. Each Update asks for the
 * current state, reuses the windows that are still wanted, creates the missing ones and destroys
 * the rest. The map from simulated handle to HWND carries the windows from one update to the next,
 * and WindowFor reads it. The constructor runs the first Update itself; the timer runs the later
 * ones.
 */
#include "sim/doors/win32/DoorsWindowSet.h"

#include <string>

#include "platform/Error.h"
#include "sim/doors/DoorsWindows.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::sim::doors::win32 {

namespace {

void RegisterDoorsWindowClass(const std::wstring& name) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    // The class stays registered after a window set is gone, so a later set in the same process
    // finds it here and must not register it twice.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &type)) return;
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = name.c_str();
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    if (RegisterClassExW(&type) == 0)
        throw torvik::Error(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(GetLastError())), "DOORS",
                            "Cannot register DOORS's window class");
}

// The title DOORS's windows show in each role.
const wchar_t* TitleOf(torvik::platform::WindowHandle simulated) {
    switch (simulated) {
        case kStartupWindow: return L"DOORS";
        case kLoginDialog: return L"DOORS Login";
        default: return L"DOORS Database: /";
    }
}

}  // namespace

DoorsWindowSet::DoorsWindowSet(std::function<WindowState()> stateNow, UINT periodMs)
    : stateNow_(std::move(stateNow)), clock_(periodMs, [this] { Update(); }) {
    // The timer fires from a message loop only, after this.
    RegisterDoorsWindowClass(torvik::win32::Widen(kDoorsWindowClass));
    Update();
}

// Windows lets only the thread that created a window destroy it, so the set must end on the thread
// that ran its updates.
DoorsWindowSet::~DoorsWindowSet() {
    for (const auto& [simulated, window] : windows_) DestroyWindow(window);
}

void DoorsWindowSet::Update() {
    std::map<torvik::platform::WindowHandle, HWND> kept;
    const std::wstring className = torvik::win32::Widen(kDoorsWindowClass);
    for (const torvik::headless::Window& wanted : WindowsIn(stateNow_())) {
        if (wanted.className != kDoorsWindowClass) continue;  // the host's and the shell's are real
        // The visible bit is held back so that a new window starts hidden; it is put back below
        // according to wanted.visible.
        const auto style = static_cast<LONG>(wanted.style & ~static_cast<std::uint32_t>(WS_VISIBLE));
        HWND window = nullptr;
        if (auto found = windows_.find(wanted.handle); found != windows_.end()) {
            window = found->second;
            // Taking the reused window out of windows_ leaves there only those that the new state
            // no longer lists.
            windows_.erase(found);
        } else {
            window = CreateWindowExW(0, className.c_str(), TitleOf(wanted.handle), static_cast<DWORD>(style), 40, 40,
                                     640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            if (window == nullptr) continue;  // tried again at the next tick
        }
        // Showing without activation leaves the keyboard focus where it is, for instance in an
        // open dialog of the add-in.
        ShowWindow(window, wanted.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        // Showing may change the frame bits; the state's style is the one that counts.
        SetWindowLongPtrW(window, GWL_STYLE, style | (wanted.visible ? WS_VISIBLE : 0));
        kept[wanted.handle] = window;
    }
    // What is left was not claimed by the new state. When the state lists no window of this class,
    // that is the whole previous set.
    for (const auto& [simulated, window] : windows_) DestroyWindow(window);
    windows_ = std::move(kept);
}

HWND DoorsWindowSet::WindowFor(torvik::platform::WindowHandle simulated) const {
    const auto found = windows_.find(simulated);
    return found == windows_.end() ? nullptr : found->second;
}

}  // namespace torvik::sim::doors::win32
