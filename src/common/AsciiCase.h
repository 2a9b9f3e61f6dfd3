// Letter case of ASCII letters only: A to Z and a to z change, every other byte (UTF-8
// sequences included) stays, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace torvik {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
// True when the texts are equal but for the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace torvik
