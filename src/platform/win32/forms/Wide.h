// UTF-8 inside, UTF-16 at the Win32 call.
#pragma once

#include <string>
#include <string_view>

namespace torvik::win32::forms {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace torvik::win32::forms
