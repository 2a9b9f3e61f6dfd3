// The real top-level window of a shown form and its controls' windows: created hidden from the
// form's state, kept in step with it both ways, and turning the window messages that a user's
// mouse and keyboard cause into the form's event handlers.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/win32/forms/ControlWindow.h"
#include "platform/win32/forms/Fonts.h"
#include "platform/win32/forms/Twips.h"

namespace torvik::win32::forms {

class FormWindow {
public:
    // The window is owned by `owner` (which may be null) and stays hidden until Show.
    FormWindow(platform::Form& form, HWND owner);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    ~FormWindow();

    platform::Form& Form() const { return form_; }
    HWND Handle() const { return window_; }
    Dpi ScreenDpi() const { return dpi_; }

    // Runs a handler that a message fired, then brings the windows of every open form in line
    // with their state. An error that the handler raises closes the form and is kept for
    // TakeError; it never unwinds through the system's window procedures.
    void RunHandler(const std::function<void()>& handler);
    // The error that closed the form, if any.
    std::exception_ptr TakeError() { return std::move(error_); }

    // Brings every window of the form in line with the form's state.
    void Push();
    // Brings one control's window in line and repaints it at once, unless the last repaint was
    // so recent that repainting now would take more than a fifth of the handler's time: then it
    // comes with the next repaint or the next messages. A handler that reports thousands of
    // lines, each repainted, so stays linear in them, however slow the painting.
    void Refresh(const platform::Control& control);
    ControlWindow* WindowOf(const platform::Control& control) const;

    // Shows the window centred over its owner (or the screen) and focuses its first control.
    void Show();
    // F1: the help file at the form's help context.
    void ShowHelp();
    // Enter and Esc: the form's default or cancel button, when the user can press it.
    void PressRoleButton(bool platform::Button::*role);
    void PostDeferredItemClick(const ControlWindow& control);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    ControlWindow* WindowOfId(int id) const;
    void PushFrame();
    bool TimersMayFire() const;

    platform::Form& form_;
    HWND owner_;
    HWND window_ = nullptr;
    Dpi dpi_;
    FontCache fonts_;
    std::vector<std::unique_ptr<ControlWindow>> controls_;
    std::string shownCaption_;
    SIZE shownClient_{};
    LONGLONG nextRefreshAt_ = 0;  // in performance-counter ticks
    bool pushPosted_ = false;
    std::exception_ptr error_;
};

}  // namespace torvik::win32::forms
