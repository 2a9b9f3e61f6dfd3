#include "platform/win32/com/MemberName.h"

#include <windows.h>

namespace torvik::win32 {

bool IsMemberName(std::wstring_view name, std::wstring_view member) {
    return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), member.data(),
                                static_cast<int>(member.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace torvik::win32
