// How late-bound callers' names meet the names of an automation object's members.
#pragma once

#include <string_view>

namespace torvik::win32 {

// Whether a caller's name is the member's, in any letter case: the system's ordinal comparison
// that ignores case, as automation's own name lookup does.
bool IsMemberName(std::wstring_view name, std::wstring_view member);

}  // namespace torvik::win32
