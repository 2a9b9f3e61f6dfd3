#include "sim/doors/win32/DoorsWindowSet.h"

#include <string>

#include "platform/Error.h"
#include "sim/doors/DoorsWindows.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::sim::doors::win32 {

namespace {

constexpr const wchar_t* kClockClass = L"QuenrowSimDoorsClock";
constexpr UINT_PTR kTimerId = 1;

void RegisterClassOnce(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &type)) return;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = name;
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    if (RegisterClassExW(&type) == 0)
        throw torvik::Error(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(GetLastError())), "DOORS",
                            "Cannot register a window class");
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

DoorsWindowSet::DoorsWindowSet(std::function<WindowState()> stateNow, UINT periodMs) : stateNow_(std::move(stateNow)) {
    RegisterClassOnce(torvik::win32::Widen(kDoorsWindowClass).c_str(), DefWindowProcW);
    RegisterClassOnce(kClockClass, ClockProcedure);
    clock_ = CreateWindowExW(0, kClockClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (clock_ == nullptr)
        throw torvik::Error(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(GetLastError())), "DOORS",
                            "Cannot create DOORS's clock window");
    SetWindowLongPtrW(clock_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Update();
    SetTimer(clock_, kTimerId, periodMs, nullptr);
}

DoorsWindowSet::~DoorsWindowSet() {
    KillTimer(clock_, kTimerId);
    DestroyWindow(clock_);
    for (const auto& [simulated, window] : windows_) DestroyWindow(window);
}

LRESULT CALLBACK DoorsWindowSet::ClockProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        auto* self = reinterpret_cast<DoorsWindowSet*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) self->Update();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void DoorsWindowSet::Update() {
    std::map<torvik::platform::WindowHandle, HWND> kept;
    const std::wstring className = torvik::win32::Widen(kDoorsWindowClass);
    for (const torvik::headless::Window& wanted : WindowsIn(stateNow_())) {
        if (wanted.className != kDoorsWindowClass) continue;  // the host's and the shell's are real
        const auto style = static_cast<LONG>(wanted.style & ~static_cast<std::uint32_t>(WS_VISIBLE));
        HWND window = nullptr;
        if (auto found = windows_.find(wanted.handle); found != windows_.end()) {
            window = found->second;
            windows_.erase(found);
        } else {
            window = CreateWindowExW(0, className.c_str(), TitleOf(wanted.handle), static_cast<DWORD>(style), 40, 40,
                                     640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            if (window == nullptr) continue;  // tried again at the next tick
        }
        ShowWindow(window, wanted.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        // Showing may change the frame bits; the state's style is the one that counts.
        SetWindowLongPtrW(window, GWL_STYLE, style | (wanted.visible ? WS_VISIBLE : 0));
        kept[wanted.handle] = window;
    }
    for (const auto& [simulated, window] : windows_) DestroyWindow(window);
    windows_ = std::move(kept);
}

HWND DoorsWindowSet::WindowFor(torvik::platform::WindowHandle simulated) const {
    const auto found = windows_.find(simulated);
    return found == windows_.end() ? nullptr : found->second;
}

}  // namespace torvik::sim::doors::win32
