// The text rules that both import documents apply to the values they read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace torvik {

// The number that the text starts with, after leading blanks: an optional sign, digits, an
// optional fraction and exponent ("12abc" -> 12, " -3.5e2x" -> -350); 0 when there is none.
double LeadingNumber(std::string_view text);

// The text with every line feed that no CR precedes replaced by CR LF; a CR LF stays one line
// break (a value can hold one, since the export writes its CR as a character reference), and
// a CR alone stays as it is.
std::string LineFeedsToCrLf(std::string_view text);
// Appends the text so converted.
void AppendWithCrLf(std::string& out, std::string_view text);
// The same text without a copy when it holds no line feed, as most do; else the converted one,
// kept in `converted`. Inline: the import asks it of every value it reads.
inline std::string_view LineFeedsToCrLf(std::string_view text, std::string& converted) {
    if (text.find('\n') == std::string_view::npos) return text;
    converted.clear();  // its room is kept for the next one
    AppendWithCrLf(converted, text);
    return converted;
}

// Characters (code points) of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view text);

// True when the text holds nothing but XML whitespace (blank, tab, CR, LF), or nothing: the
// DOM readers leave such text out of a document. Inline: the readers ask it of every value.
inline bool IsXmlWhitespace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace torvik
