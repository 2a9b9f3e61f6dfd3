/*
 * Turns an event into one line of text, its kind followed by name=value pairs, with values quoted
 * and escaped where spaces, quotes or control characters would make the line ambiguous.
 */
#include <cstdio>

#include "sim/script/Script.h"

namespace torvik::headless {

namespace {

bool IsPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '/' || c == ':';
}

bool NeedsQuotes(const std::string& value) {
    // An empty value is written as name="" so that it stays visible.
    if (value.empty()) return true;
    for (char c : value)
        if (!IsPlain(c)) return true;
    return false;
}

}  // namespace

void AppendQuoted(std::string& line, const std::string& value) {
    line += '"';
    for (char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as below
        // 0x20; as unsigned they pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\r': line += "\\r"; break;
            case '\n': line += "\\n"; break;
            case '\t': line += "\\t"; break;
            case '"': line += "\\\""; break;
            case '\\': line += "\\\\"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    // Room for four characters and the terminator: byte 0x1B becomes \x1B.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
                    line += hex;
                } else {
                    line += c;
                }
        }
    }
    line += '"';
}

// The first field of that name wins; a missing one reads like an empty one.
std::string Event::Field(const std::string& name) const {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name) return value;
    return {};
}

std::string Event::Line() const {
    std::string line = kind;
    for (const auto& [name, value] : fields) {
        line += ' ';
        line += name;
        line += '=';
        if (NeedsQuotes(value))
            AppendQuoted(line, value);
        else
            line += value;
    }
    return line;
}

}  // namespace torvik::headless
