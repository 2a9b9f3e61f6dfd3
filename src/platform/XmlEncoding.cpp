/*
 * Decides whether the bytes of an XML document may go on to a parser that is to see UTF-8 only.
 * RefusedXmlEncoding looks at the raw first bytes and then, if the declaration counts, has
 * DeclaredXmlEncoding scan it for the encoding name, which is compared without regard to ASCII
 * case. Nothing is converted: the name is a view into the caller's bytes and must not outlive
 * them.
 */
#include "platform/XmlEncoding.h"

#include <algorithm>
#include <cstddef>

namespace torvik::platform {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view SkipSpaces(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    return text;
}

// How the first bytes show another encoding than UTF-8: a UTF-16 byte-order mark, a NUL among
// the first four bytes (UTF-16 or UTF-32 text, with a mark or without) or "<?xm" in EBCDIC.
bool StartsInAnotherEncoding(std::string_view bytes) {
    const std::string_view start = bytes.substr(0, 4);
    return bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE") ||
           start.find('\0') != std::string_view::npos || start == "\x4C\x6F\xA7\x94";
}

}  // namespace

std::optional<std::string_view> DeclaredXmlEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    constexpr std::string_view kOpen = "<?xml";
    // The size test guards the index after it, for a text that is just "<?xml". The space test
    // keeps "<?xml-stylesheet" from passing as a declaration.
    if (!bytes.starts_with(kOpen) || bytes.size() == kOpen.size() || !IsXmlSpace(bytes[kOpen.size()]))
        return std::nullopt;
    // For <?xml version="1.0"?> the end is found at 19, so 14 characters remain, from the space to
    // the closing quote. Without "?>" the count is huge and substr cuts it to the end of the text.
    std::string_view rest = bytes.substr(kOpen.size(), bytes.find("?>") - kOpen.size());
    // Pseudo-attributes: name = "value" or name = 'value'.
    for (rest = SkipSpaces(rest); !rest.empty(); rest = SkipSpaces(rest)) {
        std::size_t nameEnd = 0;
        while (nameEnd < rest.size() && IsNameLetter(rest[nameEnd])) ++nameEnd;
        const std::string_view name = rest.substr(0, nameEnd);
        rest = SkipSpaces(rest.substr(nameEnd));
        if (name.empty() || !rest.starts_with('=')) return std::nullopt;
        rest = SkipSpaces(rest.substr(1));
        if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it; the search starts at 1 to pass
        // over the opening one.
        const std::size_t close = rest.find(rest.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        if (name == "encoding") return rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
    }
    return std::nullopt;
}

std::optional<std::string> RefusedXmlEncoding(std::string_view bytes, bool honourDeclaration) {
    // The first bytes are judged even when the declaration is not honoured, so a UTF-16 text
    // handed over in memory is refused too.
    if (StartsInAnotherEncoding(bytes)) return "The document is not encoded in UTF-8";
    if (!honourDeclaration) return std::nullopt;
    const std::optional<std::string_view> declared = DeclaredXmlEncoding(bytes);
    if (declared && !EqualsNoCase(*declared, "UTF-8") && !EqualsNoCase(*declared, "UTF8"))
        return "Unsupported encoding " + std::string(*declared) + ": the document must be encoded in UTF-8";
    return std::nullopt;
}

}  // namespace torvik::platform
