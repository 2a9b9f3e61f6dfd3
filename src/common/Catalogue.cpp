/*
 * Finds one message by scanning the catalogue from the top, line by line, until the number
 * matches. The search checks the start of each text line it passes, and DecodeText resolves the
 * escapes of the matching line alone. Format errors throw with the line number; a number that is
 * not there gives an empty optional.
 */
#include "common/Catalogue.h"

#include <charconv>

#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {
namespace {

[[noreturn]] void ThrowMalformed(int lineNumber, const std::string& why) {
    throw Error(kErrResourceNotFound, kErrorSource,
                "Message catalogue line " + std::to_string(lineNumber) + " is malformed: " + why);
}

// Decodes the quoted text that starts at `quoted` (just after the opening quote).
std::string DecodeText(std::string_view quoted, int lineNumber) {
    std::string text;
    // An escape turns two characters into one, so the result never outgrows the source.
    text.reserve(quoted.size());
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        char ch = quoted[i];
        if (ch == '"') {
            // The closing quote must be the line's last character; even a trailing blank is
            // refused.
            if (i + 1 != quoted.size()) ThrowMalformed(lineNumber, "text after the closing quote");
            return text;
        }
        if (ch != '\\') {
            text += ch;
            continue;
        }
        // A backslash at the very end has nothing to escape, so it ends as a missing closing
        // quote.
        if (++i == quoted.size()) break;
        switch (quoted[i]) {
            case 'r': text += '\r'; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            default: ThrowMalformed(lineNumber, std::string("unknown escape \\") + quoted[i]);
        }
    }
    ThrowMalformed(lineNumber, "no closing quote");
}

}  // namespace

std::optional<std::string> FindCatalogueText(std::string_view catalogue, int id) {
    int lineNumber = 0;
    while (!catalogue.empty()) {
        std::size_t end = catalogue.find('\n');
        std::string_view line = catalogue.substr(0, end);
        catalogue = end == std::string_view::npos ? std::string_view{} : catalogue.substr(end + 1);
        // Comments and empty lines count too, so the number matches what an editor shows.
        ++lineNumber;
        // Lines ending in CR LF leave the CR behind after the split at LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        int number = 0;
        auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), number);
        std::size_t textStart = static_cast<std::size_t>(rest - line.data());
        // For 12 "Hi" the number ends at offset 2, the blank and quote fill offsets 2 and 3, and
        // the text starts at 4.
        if (ec != std::errc{} || line.substr(textStart, 2) != " \"")
            ThrowMalformed(lineNumber, "expected a number, a blank and a quoted text");
        // The first match wins if a number occurs twice.
        if (number == id) return DecodeText(line.substr(textStart + 2), lineNumber);
    }
    return std::nullopt;
}

}  // namespace torvik
