// The text of a window (a form's caption, a label's, an edit field's contents), read whole, for
// the form host and for anything that reads the windows a user sees.
#pragma once

#include <windows.h>

#include <string>

namespace torvik::win32::forms {

std::wstring WideWindowText(HWND window);
// The same as UTF-8.
std::string WindowText(HWND window);

}  // namespace torvik::win32::forms
