/*
 * Turns UTF-8 text into RTF markup in one pass: runs of plain ASCII are copied whole, and each
 * character that ends a run gets its own control word or escape. RtfOfText only adds the document
 * wrapper around RtfFragmentOfText.
 */
#include "sim/doors/Rtf.h"

#include <cstdint>

namespace torvik::sim::doors {

namespace {

// Decodes the UTF-8 sequence at `i` and moves past it; a byte that starts no valid sequence
// stands for itself.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::uint32_t codePoint = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu
                              : length == 2 ? lead & 0x1Fu : lead;
    // A sequence cut short by the end of the text is taken as a single byte.
    if (length > 1 && i + length <= text.size()) {
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                length = 1;
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
    } else {
        length = 1;
    }
    // The loop may have shifted bits in before it met a bad byte, so the lead byte is put back: C3
    // followed by "a" gives C3, and "a" is read next.
    if (length == 1) codePoint = lead;
    i += length;
    return codePoint;
}

// ASCII that RTF takes as it is.
bool IsPlain(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n' && c != '\t' && c != '\\' &&
           c != '{' && c != '}';
}

void AppendUnicode(std::string& rtf, std::uint32_t unit) {
    rtf += "\\u";
    // The number is signed: U+FFFD is written as -3.
    rtf += std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit)));
    // The "?" is what a reader without Unicode support shows instead.
    rtf += '?';
}

}  // namespace

std::string RtfOfText(std::string_view text) {
    if (text.empty()) return {};
    return "{\\rtf1 " + RtfFragmentOfText(text) + "}";
}

std::string RtfFragmentOfText(std::string_view text) {
    std::string rtf;
    rtf.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t run = i;
        while (i < text.size() && IsPlain(text[i])) ++i;
        rtf.append(text.substr(run, i - run));
        if (i == text.size()) break;
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // The space ends the control word; without it, letters that follow would join its
            // name.
            rtf += "\\par ";
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else if (c == '\t') {
            rtf += "\\tab ";
            ++i;
        } else if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += c;
            ++i;
        } else {
            const std::uint32_t codePoint = NextCodePoint(text, i);
            if (codePoint > 0xFFFF) {
                AppendUnicode(rtf, 0xD800 + ((codePoint - 0x10000) >> 10));
                AppendUnicode(rtf, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            } else {
                AppendUnicode(rtf, codePoint);
            }
        }
    }
    return rtf;
}

}  // namespace torvik::sim::doors
