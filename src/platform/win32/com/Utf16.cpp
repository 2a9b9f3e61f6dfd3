#include "platform/win32/com/Utf16.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace torvik::win32 {

namespace {

int CheckedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("text too long for the system");
    return static_cast<int>(size);
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = CheckedLength(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), units);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    std::string narrow;
    NarrowInto(utf16, narrow);
    return narrow;
}

void NarrowInto(std::wstring_view utf16, std::string& out) {
    out.clear();
    if (utf16.empty()) return;
    // A short text in one pass, as a UTF-16 unit takes at most three bytes in UTF-8; a long one
    // measured first, so that it takes no more room than it needs.
    constexpr std::size_t kShortText = 1024;
    const int length = CheckedLength(utf16.size());
    const int room = utf16.size() <= kShortText
                         ? CheckedLength(3 * utf16.size())
                         : WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(room));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), room, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(bytes));
}

}  // namespace torvik::win32
