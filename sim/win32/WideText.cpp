/*
 * Converts text between UTF-8 and UTF-16 with the Windows converters, each conversion calling
 * twice: once to measure, once to fill. Lengths are passed explicitly, so embedded null characters
 * survive.
 */
#include "sim/win32/WideText.h"

#include <limits>
#include <stdexcept>

namespace torvik::sim::win32 {

namespace {

int CheckedLength(std::size_t length) {
    // The Windows converters take int lengths, so a larger size would be cut by the cast.
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("text too long for a COM string");
    return static_cast<int>(length);
}

}  // namespace

std::wstring Widen(const std::string& utf8) {
    // The converter reports a zero length as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    const int length = CheckedLength(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), wide);
    return text;
}

std::string Narrow(const wchar_t* utf16, std::size_t length) {
    if (length == 0) return {};
    const int wide = CheckedLength(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, wide, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, wide, text.data(), bytes, nullptr, nullptr);
    return text;
}

// The length comes from the BSTR itself, not from a search for a terminator.
std::string Narrow(BSTR text) { return text == nullptr ? std::string() : Narrow(text, SysStringLen(text)); }

BSTR NewBstr(const std::string& utf8) {
    const std::wstring wide = Widen(utf8);
    BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (text == nullptr) throw std::bad_alloc();
    return text;
}

}  // namespace torvik::sim::win32
