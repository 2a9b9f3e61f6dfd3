// The left mouse button at a point of a window, posted as the system posts a user's clicks:
// for the programs that act as the user at real windows (the command line's action scripts and
// the tests of the dialogs).
#pragma once

#include <windows.h>

namespace torvik::sim::win32 {

// The middle of the window's client area.
POINT MiddleOf(HWND window);
void PostMouseDown(HWND window, POINT point);
void PostMouseUp(HWND window, POINT point);
void PostClick(HWND window, POINT point);
// A click, then the second press that makes it a double click.
void PostDoubleClick(HWND window, POINT point);

}  // namespace torvik::sim::win32
