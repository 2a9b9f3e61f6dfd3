// The text rules that both import documents apply to the values they read.
#pragma once

#include <string>
#include <string_view>

namespace torvik {

// The number that the text starts with, after leading blanks: an optional sign, digits, an
// optional fraction and exponent ("12abc" -> 12, " -3.5e2x" -> -350); 0 when there is none.
double LeadingNumber(std::string_view text);

// The text with every line feed replaced by CR LF; other characters, CR included, unchanged.
std::string LineFeedsToCrLf(std::string_view text);

// The text as the host gives it back once it stored it: every line break (CR LF, a CR alone,
// a LF alone) is CR LF, since the host's query answers end lines the XML way and the snapshot
// reads each line end as CR LF.
std::string AsHostReadsIt(std::string_view text);

}  // namespace torvik
