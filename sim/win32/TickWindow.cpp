/*
 * Turns WM_TIMER messages into calls of a stored function. The constructor makes the window, ties
 * it to the object and starts the timer; from then on the thread's message loop drives the window
 * procedure, which finds the object again through the window's user data.
 */
#include "sim/win32/TickWindow.h"

#include "platform/Error.h"

namespace torvik::sim::win32 {

namespace {

constexpr const wchar_t* kClassName = L"QuenrowSimTick";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TickWindow::TickWindow(UINT periodMs, std::function<void()> tick) : tick_(std::move(tick)) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    // The class is registered once per process; later windows find it here.
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &type)) {
        type.lpfnWndProc = Procedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = kClassName;
        RegisterClassExW(&type);
    }
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    if (window_ == nullptr)
        throw torvik::Error(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(GetLastError())), "quenrow-sim",
                            "Cannot create a timer window");
    // The window holds this object's address, so the object must stay where it is until the
    // destructor has run.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, kTimerId, periodMs, nullptr);
}

TickWindow::~TickWindow() {
    KillTimer(window_, kTimerId);
    // Windows lets only the thread that created a window destroy it.
    DestroyWindow(window_);
}

LRESULT CALLBACK TickWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        auto* self = reinterpret_cast<TickWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) self->tick_();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace torvik::sim::win32
