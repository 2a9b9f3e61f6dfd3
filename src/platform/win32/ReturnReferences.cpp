/*
 * Carries carriage returns written as character references through a parse: the filter replaces
 * such a reference in content with a mark character, and the decoder turns the mark into a return
 * in the parsed text. A mark that the content itself holds gets an escape mark in front, so that
 * the decoder can tell the two apart. The filter is a state machine over bytes whose place and
 * held bytes last between calls, so a piece may end even inside a reference. References inside
 * tags, comments and CDATA sections are not replaced.
 */
#include "platform/win32/ReturnReferences.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace torvik::win32 {

namespace {

constexpr std::string_view kCdataOpening = "![CDATA[";
constexpr std::string_view kCommentOpening = "!--";
constexpr std::string_view kReturnMarkUtf8 = "\xEF\xB7\x90";
constexpr std::string_view kEscapeMarkUtf8 = "\xEF\xB7\x91";
// The two marks differ only in their third byte, so both of these bytes must be held before the
// next one can decide.
constexpr std::string_view kMarkLead = "\xEF\xB7";
// Longer references ("&#0000013;") are left to the parser.
constexpr std::size_t kLongestReference = 12;

bool Opens(std::string_view whole, std::string_view prefix) { return whole.substr(0, prefix.size()) == prefix; }

// The code point of a character reference "&#13;" or "&#xD;" (held without its ';').
std::optional<std::uint32_t> CodePoint(std::string_view reference) {
    // "&#xD" has the digits "D" and "&#13" the digits "13", and both give 13; a named reference
    // such as "&amp" has no '#' and gives nullopt.
    if (reference.size() < 3 || reference[1] != '#') return std::nullopt;
    const bool hex = reference[2] == 'x';
    std::uint32_t value = 0;
    const std::string_view digits = reference.substr(hex ? 3 : 2);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

void ReturnReferences::Filter(std::string_view piece, std::string& out) {
    out.reserve(out.size() + piece.size());
    std::size_t at = 0;
    while (at < piece.size()) {
        // Character data without a reference or a mark's lead byte is most of an export.
        if (place_ == Place::Content) {
            // In content only these three bytes can change the state, so the run before them is
            // copied whole and Step sees just the byte that stopped it.
            const std::size_t stop = piece.find_first_of("<&\xEF", at);
            const std::size_t end = stop == std::string_view::npos ? piece.size() : stop;
            out.append(piece.data() + at, end - at);
            at = end;
            if (at == piece.size()) break;
        }
        Step(piece[at++], out);
    }
}

void ReturnReferences::Finish(std::string& out) {
    out += held_;
    held_.clear();
}

void ReturnReferences::Step(char c, std::string& out) {
    switch (place_) {
        case Place::Content: StepContent(c, out); return;
        case Place::Reference: EndReference(c, out); return;
        case Place::Marked: StepMarked(c, out); return;
        case Place::MarkupStart: StartMarkup(c, out); return;
        case Place::Tag: StepTag(c, out); return;
        case Place::Cdata:
        case Place::Comment: {
            const char closer = place_ == Place::Cdata ? ']' : '-';
            // `closing_` counts the closers in a row and stays at 2, so "]]]>" still ends a CDATA
            // section, while in "]a]>" the letter resets it and the section goes on.
            if (c == '>' && closing_ >= 2)
                place_ = Place::Content;
            else
                closing_ = c == closer ? std::min<std::size_t>(closing_ + 1, 2) : 0;
            out += c;
            return;
        }
    }
}

void ReturnReferences::StepContent(char c, std::string& out) {
    if (c == '&') {
        held_ = c;
        place_ = Place::Reference;
    } else if (c == '\xEF') {
        held_ = c;
        place_ = Place::Marked;
    } else {
        out += c;
        if (c == '<') {
            place_ = Place::MarkupStart;
            held_.clear();
            quote_ = 0;
        }
    }
}

void ReturnReferences::EndReference(char c, std::string& out) {
    // A '<' or '&' cannot belong to a reference, so it ends one left without its ';', as does
    // reaching the length limit.
    if (c != ';' && held_.size() < kLongestReference && c != '<' && c != '&') {
        held_ += c;
        return;
    }
    place_ = Place::Content;
    const std::optional<std::uint32_t> code = c == ';' ? CodePoint(held_) : std::nullopt;
    if (code == 13u) {
        out += kReturnMarkUtf8;
    } else if (code == static_cast<std::uint32_t>(kReturnMark) || code == static_cast<std::uint32_t>(kEscapeMark)) {
        // A reference to a mark character is written out as the character itself behind an escape
        // mark; left as it was, the parser would resolve it to a bare mark and the decoder would
        // misread it.
        out += kEscapeMarkUtf8;
        out += code == static_cast<std::uint32_t>(kReturnMark) ? kReturnMarkUtf8 : kEscapeMarkUtf8;
    } else {
        out += held_;
        if (c == ';') {
            out += c;
        } else {
            // The byte that broke off the reference may start another: in "&#13&#13;" the second
            // '&' does. `held_` is emptied first because StepContent may fill it, and the return
            // keeps the clearing below from losing that.
            held_.clear();
            StepContent(c, out);
            return;
        }
    }
    held_.clear();
}

void ReturnReferences::StepMarked(char c, std::string& out) {
    held_ += c;
    // Waits while the bytes so far could still be a mark. Many other characters begin with EF too,
    // and they leave here at the second or third byte.
    if (held_.size() < kMarkLead.size() + 1 && Opens(kMarkLead, held_)) return;
    if (held_ == kReturnMarkUtf8 || held_ == kEscapeMarkUtf8) out += kEscapeMarkUtf8;
    place_ = Place::Content;
    // Anything else is another character: its bytes go on, the last one as character data.
    held_.pop_back();
    out += held_;
    held_.clear();
    // After a broken sequence this byte can open a mark, a reference or markup of its own, so it
    // has to go through the content step.
    if (c == '\xEF' || c == '&' || c == '<')
        StepContent(c, out);
    else
        out += c;
}

void ReturnReferences::StartMarkup(char c, std::string& out) {
    held_ += c;
    if (held_ == kCdataOpening || held_ == kCommentOpening) {
        place_ = held_ == kCdataOpening ? Place::Cdata : Place::Comment;
        closing_ = 0;
        held_.clear();
        out += c;
        return;
    }
    // Here the bytes are written out at once, and `held_` only collects them for comparison. "<!-"
    // may still become a comment, while "<!D" fits neither opening and is taken as a tag.
    if (Opens(kCdataOpening, held_) || Opens(kCommentOpening, held_)) {
        out += c;
        return;
    }
    // A tag, an instruction or a declaration: the bytes before this one hold no quote and no '>'.
    held_.clear();
    place_ = Place::Tag;
    StepTag(c, out);
}

void ReturnReferences::StepTag(char c, std::string& out) {
    out += c;
    // A '>' inside a quoted attribute value does not end the tag, and the other kind of quote
    // inside it does not end the value.
    if (quote_ != 0) {
        if (c == quote_) quote_ = 0;
    } else if (c == '"' || c == '\'') {
        quote_ = c;
    } else if (c == '>') {
        place_ = Place::Content;
    }
}

void ReturnDecoder::Decode(std::wstring& text) {
    // Works in place: at most one unit is written for each unit read, so `kept` never passes the
    // reading position. An escape mark followed by two return marks becomes one return mark and
    // one '\r'.
    std::size_t kept = 0;
    for (const wchar_t c : text) {
        // The flag outlives the call, so an escape mark at the end of one text still covers the
        // first unit of the next; texts must therefore be decoded in document order.
        if (escaped_) {
            escaped_ = false;
            text[kept++] = c;
        } else if (c == kEscapeMark) {
            escaped_ = true;
        } else {
            text[kept++] = c == kReturnMark ? L'\r' : c;
        }
    }
    text.resize(kept);
}

}  // namespace torvik::win32
