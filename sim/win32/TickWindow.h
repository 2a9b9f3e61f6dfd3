// A message-only window whose timer calls back every period while any message loop of the thread
// runs, the add-in's modal dialogs and DoEvents included. It is listed among no top-level windows.
#pragma once

#include <windows.h>

#include <functional>

namespace torvik::sim::win32 {

class TickWindow {
public:
    // Throws torvik::Error when the window cannot be made.
    TickWindow(UINT periodMs, std::function<void()> tick);
    ~TickWindow();
    TickWindow(const TickWindow&) = delete;
    TickWindow& operator=(const TickWindow&) = delete;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> tick_;
    HWND window_ = nullptr;
};

}  // namespace torvik::sim::win32
