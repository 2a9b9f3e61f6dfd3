// Pictures of what the screen shows.
#pragma once

#include <windows.h>

#include <string>

namespace torvik::screenshots {

// Saves the screen's pixels under the form's window, and under an open pop-up menu or
// drop-down list beside it, as a 24-bit BMP file.
void CaptureForm(HWND formWindow, const std::wstring& path);

}  // namespace torvik::screenshots
