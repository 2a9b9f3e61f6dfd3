#include "platform/linux/LibxmlEncoding.h"

#include <libxml/encoding.h>
#include <libxml/xmlstring.h>

#include <algorithm>
#include <cstddef>

namespace torvik::platform::libxml {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view SkipSpaces(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    return text;
}

// The encoding that the XML declaration at the start names, or nullopt when there is none.
// A declaration that is not well-formed gives nullopt too: the parser then reports it.
std::optional<std::string_view> DeclaredEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    constexpr std::string_view kOpen = "<?xml";
    if (!bytes.starts_with(kOpen) || bytes.size() == kOpen.size() || !IsXmlSpace(bytes[kOpen.size()]))
        return std::nullopt;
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
        const std::size_t close = rest.find(rest.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        if (name == "encoding") return rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
    }
    return std::nullopt;
}

bool NamesUtf8(std::string_view encoding) {
    const std::string name(encoding);
    const auto* text = reinterpret_cast<const xmlChar*>(name.c_str());
    return xmlStrcasecmp(text, BAD_CAST "UTF-8") == 0 || xmlStrcasecmp(text, BAD_CAST "UTF8") == 0;
}

}  // namespace

std::optional<std::string> RefusedEncoding(std::string_view bytes, bool honourDeclaration) {
    const xmlCharEncoding detected = xmlDetectCharEncoding(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(std::min<std::size_t>(bytes.size(), 4)));
    if (detected != XML_CHAR_ENCODING_NONE && detected != XML_CHAR_ENCODING_UTF8)
        return "The document is not encoded in UTF-8";
    if (!honourDeclaration) return std::nullopt;
    if (const std::optional<std::string_view> declared = DeclaredEncoding(bytes); declared && !NamesUtf8(*declared))
        return "Unsupported encoding " + std::string(*declared) + ": the document must be encoded in UTF-8";
    return std::nullopt;
}

}  // namespace torvik::platform::libxml
