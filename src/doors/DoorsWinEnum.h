// Watching DOORS's top-level windows: DOORS offers no automation call that tells whether it is
// past its start-up and login, so the style of its "DOORSWindow" windows tells instead.
#pragma once

#include <cstdint>

#include "doors/DoorsConnection.h"
#include "platform/Desktop.h"

namespace torvik {

// What the running DOORS is doing, as its windows show it.
enum class DoorsState : std::int32_t {
    NoDatabase = 0,          // no DOORS window, or one of a style that none of the others has
    Initializing = 1,        // the start-up window
    AwaitingLogin = 2,       // the login dialog
    ConfirmingPassword = 3,  // DOORS windows exist, none visible
    Ready = 4,               // the main window
};

// The style bits that tell DOORS's windows apart: clip-siblings, caption, scroll bars, system
// menu, sizing frame, minimize and maximize boxes; visibility, disabled, clip-children and the
// maximized/minimized state fall away.
inline constexpr std::uint32_t kDoorsStyleMask = 0x04FF0000u;
inline constexpr std::uint32_t kStartupWindowStyle = 0x04000000u;
inline constexpr std::uint32_t kLoginDialogStyle = 0x04C80000u;
inline constexpr std::uint32_t kMainWindowStyle = 0x04CF0000u;

// The state that the enumeration's findings stand for.
DoorsState DoorsStateOf(bool windowFound, std::uint32_t maskedStyle);

// What one look at the desktop's top-level windows found.
struct DoorsWindows {
    bool found = false;                 // a "DOORSWindow" window was seen
    std::uint32_t style = 0;            // masked style of the last visible one; 0: none
    platform::WindowHandle window = 0;  // that window; 0: none
    DoorsState State() const { return DoorsStateOf(found, style); }
};

// Visits every top-level window: of several visible DOORS windows the last one visited wins.
DoorsWindows ScanDoorsWindows(platform::Desktop& desktop);

}  // namespace torvik
