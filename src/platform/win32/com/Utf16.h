// UTF-8 inside, UTF-16 at every Windows call.
#pragma once

#include <string>
#include <string_view>

namespace torvik::win32 {

// Ill-formed input becomes U+FFFD rather than failing: a text is never lost whole.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// The same into `out`, reusing its storage: for the many short texts of a parse.
void NarrowInto(std::wstring_view utf16, std::string& out);

}  // namespace torvik::win32
