// DOORS's top-level windows in each state, among other windows of the desktop, as the add-in's
// window classification sees them: the class "DOORSWindow" and the style bits it masks with
// 0x04FF0000. Every style also carries bits outside that mask (visible, pop-up, clip-children,
// maximized), so that a classification that forgets the mask fails.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/doors/Model.h"
#include "sim/headless/Headless.h"

namespace torvik::sim::doors {

inline constexpr const char* kDoorsWindowClass = "DOORSWindow";

// Handles of DOORS's windows; the same window keeps its handle from state to state.
inline constexpr torvik::platform::WindowHandle kStartupWindow = 0x1001;
inline constexpr torvik::platform::WindowHandle kLoginDialog = 0x1002;
inline constexpr torvik::platform::WindowHandle kMainWindow = 0x1003;

// The state in force at `elapsedMs`: the last entry that has begun; NoDatabase before the first.
WindowState StateAt(const std::vector<TimelineEntry>& timeline, std::uint32_t elapsedMs);

// All top-level windows, from the top of the Z order down: a window of the host above
// DOORS's windows, the task bar and the desktop below them.
//   Initializing       start-up window, visible, masked style 0x04000000
//   AwaitingLogin      login dialog, visible, 0x04C80000, above the hidden main window
//   ConfirmingPassword the main window, not visible
//   Ready              the main window, visible, 0x04CF0000
std::vector<torvik::headless::Window> WindowsIn(WindowState state);

}  // namespace torvik::sim::doors
