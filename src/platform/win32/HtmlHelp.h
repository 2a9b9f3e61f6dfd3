// Compiled HTML help at a topic given by its context number.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace torvik::win32 {

// The help viewer reports a missing file or topic itself.
void OpenHtmlHelp(HWND owner, const std::string& helpFile, std::int32_t topic);

}  // namespace torvik::win32
