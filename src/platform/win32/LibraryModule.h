// The module that holds this code: Torvik.dll in the host, the test program in the tests.
#pragma once

#include <windows.h>

#include <string>

namespace torvik::win32 {

HMODULE LibraryModule();
// The module's full path, UTF-8.
std::string LibraryPath();

}  // namespace torvik::win32
