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

// True when the text holds nothing but XML whitespace (blank, tab, CR, LF), or nothing: the
// DOM readers leave such text out of a document.
bool IsXmlWhitespace(std::string_view text);

}  // namespace torvik
