// The line form of the texts that the options store and exchange: lines broken by CR LF, and
// blanks trimmed the way the host's own text functions trim them (spaces only).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

inline constexpr std::string_view kCrLf = "\r\n";

// The pieces between CR LF pairs: n pairs give n + 1 pieces, the empty text gives none. A CR
// or LF alone stays inside its piece.
std::vector<std::string> SplitAtCrLf(std::string_view text);

// The text without spaces at either end; tabs and every other character stay.
std::string TrimBlanks(std::string_view text);

}  // namespace torvik
