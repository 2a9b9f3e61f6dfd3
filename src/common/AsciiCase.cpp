/*
 * Changes or ignores the case of ASCII letters byte by byte, so the length of a text stays the
 * same.
 */
#include "common/AsciiCase.h"

#include <algorithm>

namespace torvik {
namespace {

char UpperLetter(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

}  // namespace

std::string AsciiLower(std::string_view text) {
    std::string result(text);
    // The lambda picks the char overload; the bare name AsciiLower would be ambiguous here.
    std::ranges::transform(result, result.begin(), [](char c) { return AsciiLower(c); });
    return result;
}

std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are unequal.
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace torvik
