// DOORS's top-level windows as real windows of the class "DOORSWindow": the start-up window,
// the login dialog and the main window, created, shown, hidden, restyled and destroyed as the
// world's timeline moves on, with the styles that the headless desktop lists for each state. A
// timer keeps them in step; it fires in every message loop of the thread, the add-in's modal
// dialogs and DoEvents included.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "platform/Desktop.h"
#include "sim/doors/Model.h"
#include "sim/win32/TickWindow.h"

namespace torvik::sim::doors::win32 {

class DoorsWindowSet {
public:
    // Follows the state that `stateNow` answers, first at once, then every `periodMs`.
    DoorsWindowSet(std::function<WindowState()> stateNow, UINT periodMs);
    ~DoorsWindowSet();
    DoorsWindowSet(const DoorsWindowSet&) = delete;
    DoorsWindowSet& operator=(const DoorsWindowSet&) = delete;

    void Update();
    // The real window that stands for one of the simulated handles (DoorsWindows.h); null when
    // the state has no such window.
    HWND WindowFor(torvik::platform::WindowHandle simulated) const;

private:
    std::function<WindowState()> stateNow_;
    std::map<torvik::platform::WindowHandle, HWND> windows_;
    sim::win32::TickWindow clock_;
};

}  // namespace torvik::sim::doors::win32
