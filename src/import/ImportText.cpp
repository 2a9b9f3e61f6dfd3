#include "import/ImportText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace torvik {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The end of the run of digits that starts at `at`.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t start = at;

    std::size_t end = SkipDigits(text, at);
    bool hasDigits = end > start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits) return 0;
    // An exponent counts only when digits follow it ("2e" is 2).
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t digits = end + 1;
        if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
        const std::size_t exponentEnd = SkipDigits(text, digits);
        if (exponentEnd > digits) end = exponentEnd;
    }

    double number = 0;
    // from_chars takes no plus sign, so the sign is handled here.
    std::from_chars(text.data() + start, text.data() + end, number);
    return negative ? -number : number;
}

std::string LineFeedsToCrLf(std::string_view text) {
    std::string result;
    AppendWithCrLf(result, text);
    return result;
}

void AppendWithCrLf(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size());
    // Copied a line at a time, as most values hold no line feed at all. Each line after the
    // first starts after a line feed, so only a CR within the line can precede the next one.
    for (std::size_t feed; (feed = text.find('\n')) != std::string_view::npos; text.remove_prefix(feed + 1)) {
        const bool afterCr = feed > 0 && text[feed - 1] == '\r';
        out.append(text.substr(0, feed)).append(afterCr ? "\n" : "\r\n");
    }
    out.append(text);
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace torvik
