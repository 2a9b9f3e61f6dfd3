// The module (the library, or the program it is linked into) whose code this is.
#pragma once

#include <windows.h>

namespace torvik::win32::forms {

HINSTANCE ModuleInstance();

}  // namespace torvik::win32::forms
