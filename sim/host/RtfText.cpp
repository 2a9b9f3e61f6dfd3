/*
 * Walks the RTF once from left to right and gathers its plain text as UTF-8. Braces save and
 * restore the group state, a backslash leads to the control readers, and other characters are
 * text, save for the source's own line breaks. Nearly everything that is read, even a control word
 * without text, ends in Emit, which decides between dropping it as fallback, dropping it as
 * skipped content and appending it. A UTF-16 high surrogate waits between calls until its low half
 * or other output arrives. Malformed input raises no error here; reading goes on with what
 * follows.
 */
#include "RtfText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Utf8.h"

namespace torvik::sim {

namespace {

// Code page 1252: bytes 0x80 to 0x9F differ from Latin-1; bytes it leaves undefined keep their value.
std::uint32_t FromCodePage1252(unsigned char byte) {
    static constexpr std::uint16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

// Groups whose content is not text.
bool IsSkippedDestination(std::string_view word) {
    static const std::unordered_set<std::string_view> kSkipped = {
        "fonttbl",      "colortbl",  "stylesheet", "info",     "pict",      "object",
        "header",       "headerl",   "headerr",    "headerf",  "footer",    "footerl",
        "footerr",      "footerf",   "footnote",   "fldinst",  "listtable", "listoverridetable",
        "revtbl",       "rsidtbl",   "generator",  "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "filetbl",    "mmathPr"};
    return kSkipped.count(word) != 0;
}

// Control words that stand for text.
const char* TextOf(std::string_view word) {
    static const std::unordered_map<std::string_view, const char*> kText = {
        {"par", "\r\n"},        {"line", "\r\n"},      {"sect", "\r\n"},      {"page", "\r\n"},
        {"row", "\r\n"},        {"tab", "\t"},         {"cell", "\t"},        {"emdash", "\u2014"},
        {"endash", "\u2013"},   {"emspace", "\u2003"}, {"enspace", "\u2002"}, {"qmspace", "\u2005"},
        {"bullet", "\u2022"},   {"lquote", "\u2018"},  {"rquote", "\u2019"},  {"ldblquote", "\u201C"},
        {"rdblquote", "\u201D"}};
    const auto found = kText.find(word);
    return found == kText.end() ? nullptr : found->second;
}

// Gives -1 for a character that is no hex digit, so callers can test the sign; both letter cases
// count, 'b' and 'B' giving 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Good for one Read only: the position moves forward and the result is moved out at the end. The
// text is viewed, not copied, so it must outlive the reader.
class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    std::string Read() {
        while (i_ < rtf_.size()) {
            const char c = rtf_[i_];
            if (c == '{') {
                groups_.push_back(state_);
                state_.groupStart = true;
                ++i_;
                fallbackLeft_ = 0;
            } else if (c == '}') {
                // A closing brace without an opening one is passed over and leaves the state as it
                // is.
                if (!groups_.empty()) {
                    state_ = groups_.back();
                    groups_.pop_back();
                }
                ++i_;
                fallbackLeft_ = 0;
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                ++i_;  // line breaks of the RTF source are not text
            } else {
                ++i_;
                Emit(std::string_view(&c, 1));
            }
        }
        // Must come before the line-end test, since a high surrogate still waiting adds a
        // replacement character to the text.
        FlushSurrogate();
        // Empty output stays empty; "a" becomes "a" CR LF, and text already ending in CR LF gets
        // no second one.
        if (!out_.empty() && !(out_.size() >= 2 && out_.compare(out_.size() - 2, 2, "\r\n") == 0)) out_ += "\r\n";
        return std::move(out_);
    }

private:
    // What a group can change and its closing brace undoes. The pending fallback count and
    // surrogate are kept outside, as they belong to the reading position.
    struct State {
        bool skip = false;
        long fallbackLength = 1;  // \ucN: characters of fallback after each \uN
        bool groupStart = true;   // nothing read in the group yet: a destination may follow
    };

    // Text of the document, unless it is part of a skipped group or a \uN fallback.
    void Emit(std::string_view text) {
        state_.groupStart = false;
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        if (state_.skip) return;
        FlushSurrogate();
        out_ += text;
    }

    void EmitCode(std::uint32_t code) {
        std::string text;
        AppendUtf8(text, code);
        Emit(text);
    }

    // Entered with the position on the backslash. Letters start a control word; anything else is a
    // symbol of one character, which is consumed before the switch.
    void ReadControl() {
        ++i_;  // the backslash
        if (i_ >= rtf_.size()) return;
        const char c = rtf_[i_];
        if (std::isalpha(static_cast<unsigned char>(c))) return ReadControlWord();
        ++i_;
        switch (c) {
            case '\\':
            case '{':
            case '}': return Emit(std::string_view(&c, 1));
            case '\'': return ReadHexCharacter();
            // groupStart is left alone, and skip holds until the group closes, whatever
            // destination follows.
            case '*': state_.skip = true; return;
            case '~': return EmitCode(0x00A0);
            case '_': return EmitCode(0x2011);
            case '\r':
            case '\n': return Emit("\r\n");
            default: return Emit("");  // \- and other symbols carry no text
        }
    }

    void ReadHexCharacter() {
        const int high = i_ < rtf_.size() ? HexDigit(rtf_[i_]) : -1;
        const int low = i_ + 1 < rtf_.size() ? HexDigit(rtf_[i_ + 1]) : -1;
        // Without two hex digits only the \' is dropped, and the characters after it are read as
        // ordinary input.
        if (high < 0 || low < 0) return;
        i_ += 2;
        EmitCode(FromCodePage1252(static_cast<unsigned char>(high * 16 + low)));
    }

    void ReadControlWord() {
        const std::size_t start = i_;
        while (i_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[i_]))) ++i_;
        const std::string_view word = rtf_.substr(start, i_ - start);
        bool hasParameter = false;
        long parameter = 0;
        const std::size_t numberStart = i_;
        if (i_ < rtf_.size() && rtf_[i_] == '-') ++i_;
        while (i_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[i_]))) {
            hasParameter = true;
            // Further digits are consumed but no longer added, so the value stays below
            // 100,000,000 and cannot overflow a 32-bit long.
            if (parameter < 10'000'000) parameter = parameter * 10 + (rtf_[i_] - '0');
            ++i_;
        }
        // A hyphen without digits is not a parameter: the position goes back to it, so \tab-x
        // gives a tab and then "-x".
        if (!hasParameter)
            i_ = numberStart;
        else if (rtf_[numberStart] == '-')
            parameter = -parameter;
        if (i_ < rtf_.size() && rtf_[i_] == ' ') ++i_;  // the delimiter belongs to the word
        HandleWord(word, hasParameter, parameter);
    }

    void HandleWord(std::string_view word, bool hasParameter, long parameter) {
        // Such a word counts only as the first thing in its group; later on it falls through and
        // gives no text.
        if (state_.groupStart && IsSkippedDestination(word)) {
            state_.skip = true;
            return;
        }
        if (word == "u" && hasParameter) {
            if (fallbackLeft_ > 0) return Emit("");  // itself part of a fallback
            // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
            // negative: -10179 becomes 55357, which is 0xD83D.
            EmitUnicode(parameter < 0 ? parameter + 65536 : parameter);
            // Set after the character is emitted, as Emit would otherwise swallow the character
            // itself as fallback.
            fallbackLeft_ = state_.fallbackLength;
            return;
        }
        if (word == "uc" && hasParameter) {
            state_.fallbackLength = parameter < 0 ? 0 : parameter;
            return;
        }
        if (word == "bin" && hasParameter) {
            // The raw bytes are jumped over, since braces or backslashes among them would be taken
            // for markup. The count is held between 0 and what is left of the text.
            i_ += static_cast<std::size_t>(
                std::min<long>(parameter < 0 ? 0 : parameter, static_cast<long>(rtf_.size() - i_)));
            return;
        }
        const char* text = TextOf(word);
        Emit(text ? text : "");
    }

    // \uN, with UTF-16 surrogate pairs joined into one character.
    void EmitUnicode(long code) {
        const auto unit = static_cast<std::uint32_t>(code);
        if (state_.skip) return Emit("");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Two high halves in a row: the earlier one can no longer be completed and becomes
            // U+FFFD before the new one is kept.
            FlushSurrogate();
            highSurrogate_ = unit;
            state_.groupStart = false;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ == 0) return EmitCode(0xFFFD);
            // Each half carries 10 bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            const std::uint32_t joined = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            // Cleared before EmitCode, whose Emit would otherwise flush the used half as a
            // replacement character.
            highSurrogate_ = 0;
            return EmitCode(joined);
        }
        EmitCode(unit);
    }

    // A high surrogate not followed by its low half.
    void FlushSurrogate() {
        if (highSurrogate_ == 0) return;
        highSurrogate_ = 0;
        // Goes straight to out_, because at the end of the text a fallback may still be pending
        // and Emit would swallow the character.
        AppendUtf8(out_, 0xFFFD);
    }

    std::string_view rtf_;
    std::size_t i_ = 0;
    std::string out_;
    State state_;
    std::vector<State> groups_;
    long fallbackLeft_ = 0;
    // 0 means that none is waiting; 0 is no surrogate, so it cannot be mistaken for one.
    std::uint32_t highSurrogate_ = 0;
};

}  // namespace

std::string RtfToPlainText(std::string_view rtf) { return RtfReader(rtf).Read(); }

}  // namespace torvik::sim
