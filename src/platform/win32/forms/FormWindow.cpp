// Desktop.h first: it declares a member MessageBox, which <windows.h> would rename.
#include "platform/Desktop.h"
#include "platform/win32/forms/FormWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/LibraryModule.h"
#include "platform/win32/forms/OpenForms.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowNames.h"
#include "platform/win32/forms/WindowNaming.h"

namespace torvik::win32::forms {

namespace {

constexpr UINT kPushMessage = WM_APP + 1;       // a Refresh that waited
constexpr UINT kItemClickMessage = WM_APP + 2;  // wParam: the list view's control id
constexpr int kFirstControlId = 100;            // clear of IDOK and IDCANCEL
// The client area reaches this far right of and below the outermost controls (the progress
// window's designed client area is exactly its controls and this margin).
constexpr std::int32_t kClientMarginTwips = 150;
// A repaint waits until the handler has worked this many times as long as the last one took.
constexpr LONGLONG kRefreshCostRatio = 4;
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;

void RegisterFormClass() {
    // The static's initializer runs once per process. A class that already exists counts as
    // success, and a failure is remembered, so each later call throws too.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once it is created
        windowClass.hInstance = LibraryModule();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFormClass;
        // Room for the FormWindow pointer that Procedure reads at offset 0.
        windowClass.cbWndExtra = sizeof(void*);
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) throw std::runtime_error("cannot register the forms' window class");
}

LONGLONG PerformanceCount() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

bool HasWindow(platform::ControlKind kind) { return kind != platform::ControlKind::Menu; }

// The client area that holds every control, in twips.
SIZE ClientTwips(const platform::Form& form) {
    SIZE extent{0, 0};
    for (const platform::Control* control : form.Controls()) {
        if (control->Kind() == platform::ControlKind::Timer || !HasWindow(control->Kind())) continue;
        extent.cx = std::max<LONG>(extent.cx, control->left + control->width);
        extent.cy = std::max<LONG>(extent.cy, control->top + control->height);
    }
    return {extent.cx + kClientMarginTwips, extent.cy + kClientMarginTwips};
}

}  // namespace

FormWindow::FormWindow(platform::Form& form, HWND owner) : form_(form), owner_(owner), dpi_(forms::ScreenDpi()) {
    RegisterFormClass();
    window_ = CreateWindowExW(kFormExStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner,
                              nullptr, LibraryModule(), nullptr);
    if (!window_) throw std::runtime_error("cannot create the window of form " + form.Name());
    // The pointer must be in place before Procedure takes over. Messages sent during creation
    // still went to DefWindowProcW.
    SetWindowLongPtrW(window_, 0, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
    NameWindow(window_, form.Name());
    int id = kFirstControlId;
    for (platform::Control* control : form.Controls())
        if (HasWindow(control->Kind())) controls_.push_back(std::make_unique<ControlWindow>(*this, *control, id++));
    Push();
}

FormWindow::~FormWindow() {
    // The controls go first, while their parent window still exists. Clearing the pointer then
    // makes Procedure pass the messages of DestroyWindow to the default handling instead of to
    // this half-destroyed object.
    controls_.clear();
    UnnameWindow(window_);
    SetWindowLongPtrW(window_, 0, 0);
    DestroyWindow(window_);
}

void FormWindow::RunHandler(const std::function<void()>& handler) {
    // An empty handler returns before the push, so a caller that wants only the push must pass a
    // function that does nothing.
    if (!handler) return;
    ++RunningHandlers();
    try {
        handler();
    } catch (...) {
        // The first error is kept; a later one, also from the push below, does not replace it.
        if (!error_) error_ = std::current_exception();
        form_.Unload();
    }
    // Counted down before the push, on the normal path and after a caught error alike.
    // TimersMayFire compares this count, so one left too high would keep timers silent.
    --RunningHandlers();
    try {
        PushOpenForms();
    } catch (...) {
        if (!error_) error_ = std::current_exception();
        form_.Unload();
    }
}

void FormWindow::Push() {
    PushFrame();
    for (const auto& control : controls_) control->Push(fonts_, dpi_);
}

void FormWindow::PushFrame() {
    if (form_.caption != shownCaption_ || shownCaption_.empty()) {
        SetWindowTextW(window_, Widen(form_.caption).c_str());
        shownCaption_ = form_.caption;
    }
    const SIZE twips = ClientTwips(form_);
    const SIZE client{TwipsToPixels(twips.cx, dpi_.x), TwipsToPixels(twips.cy, dpi_.y)};
    if (client.cx == shownClient_.cx && client.cy == shownClient_.cy) return;
    RECT frame{0, 0, client.cx, client.cy};
    // Grows the client size by caption and borders. The result has negative left and top, which is
    // why the size is taken as a difference.
    AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    shownClient_ = client;
}

void FormWindow::Refresh(const platform::Control& control) {
    ControlWindow* window = WindowOf(control);
    if (!window) return;
    const LONGLONG start = PerformanceCount();
    if (start < nextRefreshAt_) {
        // At most one push message waits in the queue, however many calls come too early. If
        // posting fails the flag stays false and the next call tries again.
        if (!pushPosted_) pushPosted_ = PostMessageW(window_, kPushMessage, 0, 0) != FALSE;
        return;
    }
    window->Push(fonts_, dpi_);
    // Paints now instead of when the message queue runs empty, which does not happen while a
    // handler is busy. A timer has no window to paint.
    if (window->Handle()) UpdateWindow(window->Handle());
    const LONGLONG end = PerformanceCount();
    // A repaint that took 10 ticks and ended at 1000 sets this to 1040, so painting gets at most
    // about 10 of every 50 ticks.
    nextRefreshAt_ = end + kRefreshCostRatio * (end - start);
}

ControlWindow* FormWindow::WindowOf(const platform::Control& control) const {
    for (const auto& window : controls_)
        if (&window->Control() == &control) return window.get();
    return nullptr;
}

ControlWindow* FormWindow::WindowOfId(int id) const {
    for (const auto& window : controls_)
        if (window->Id() == id) return window.get();
    return nullptr;
}

void FormWindow::Show() {
    // Pushed before measuring, so that the form is centred by its final size.
    Push();
    RECT frame{};
    GetWindowRect(window_, &frame);
    RECT area{};
    // A hidden or minimized owner gives no useful place, so the work area of the primary screen is
    // used instead.
    if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_))
        GetWindowRect(owner_, &area);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // A form 500 wide over an owner 200 wide at left 100 would start at 100 - 150 = -50; the limit
    // moves it to 0.
    const int left = std::max<LONG>(0, area.left + (area.right - area.left - width) / 2);
    const int top = std::max<LONG>(0, area.top + (area.bottom - area.top - height) / 2);
    SetWindowPos(window_, HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
    if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) SetFocus(first);
}

void FormWindow::ShowHelp() {
    RunHandler([this] { platform::TheDesktop().ShowHelp(form_.helpFile, form_.helpContextId); });
}

void FormWindow::PressRoleButton(bool platform::Button::*role) {
    if (platform::Button* button = form_.PressableButton(role)) RunHandler(button->Click);
}

void FormWindow::PostDeferredItemClick(const ControlWindow& control) {
    // Posted rather than sent, so it is handled after the notifications that Windows is still
    // sending for the same user action.
    PostMessageW(window_, kItemClickMessage, static_cast<WPARAM>(control.Id()), 0);
}

// Timers fire only for the form opened last, and only while no handler has started beyond those
// counted in its entry. With a recorded count of 1, a running handler makes it 2 and the tick is
// dropped, not saved up.
bool FormWindow::TimersMayFire() const {
    const std::vector<OpenForm>& open = OpenForms();
    return !open.empty() && open.back().window == this && RunningHandlers() == open.back().handlersAtShow;
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, 0));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (lParam == 0 && id == IDOK) {
                PressRoleButton(&platform::Button::isDefault);
            } else if (lParam == 0 && id == IDCANCEL) {
                PressRoleButton(&platform::Button::isCancel);
            } else if (ControlWindow* control = WindowOfId(id)) {
                RunHandler(control->OnCommand(HIWORD(wParam)));
            }
            return 0;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (ControlWindow* control = WindowOfId(static_cast<int>(header.idFrom)))
                RunHandler(control->OnNotify(header));
            return 0;
        }
        case DM_GETDEFID:
            if (platform::Button* button = form_.PressableButton(&platform::Button::isDefault))
                return MAKELRESULT(WindowOf(*button)->Id(), DC_HASDEFID);
            return 0;
        case WM_TIMER:
            if (ControlWindow* control = WindowOfId(static_cast<int>(wParam)); control && TimersMayFire())
                RunHandler(control->OnTimer());
            return 0;
        case WM_CLOSE: RunHandler([this] { form_.Form_CloseBox(); }); return 0;
        case WM_HELP: ShowHelp(); return TRUE;
        case kPushMessage:
            pushPosted_ = false;
            RunHandler([] {});
            return 0;
        case kItemClickMessage:
            if (ControlWindow* control = WindowOfId(static_cast<int>(wParam))) RunHandler(control->OnDeferredItemClick());
            return 0;
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace torvik::win32::forms
