#include "common/CaseFolding.h"

#include <algorithm>
#include <cstdint>

namespace torvik {
namespace {

// Walks a UTF-8 text one code point at a time. A byte that starts no valid sequence comes back
// as a lone surrogate (0xDC00 + byte), which no valid sequence decodes to.
class CodePoints {
public:
    explicit CodePoints(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }

    char32_t Next() {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        if (lead < 0x80) {
            ++at_;
            return lead;
        }
        const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (const char32_t decoded = Decode(lead, length)) {
            at_ += length;
            return decoded;
        }
        ++at_;
        return 0xDC00 + lead;
    }

private:
    // The code point of a sequence of `length` bytes at the cursor; 0 when it is not valid
    // UTF-8 (truncated, a bad continuation byte, an overlong form, a surrogate, above U+10FFFF).
    char32_t Decode(unsigned char lead, std::size_t length) const {
        if (length == 0 || at_ + length > text_.size()) return 0;
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text_[at_ + k]);
            if ((next & 0xC0) != 0x80) return 0;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
        return code;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    const std::span<const CaseFoldMapping> mappings = CaseFoldMappings();
    const auto at = std::ranges::lower_bound(mappings, c, {}, &CaseFoldMapping::from);
    return at != mappings.end() && at->from == c ? at->to : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a == b) return true;  // the usual case, without decoding
    CodePoints left(a);
    CodePoints right(b);
    while (!left.AtEnd() && !right.AtEnd())
        if (FoldCase(left.Next()) != FoldCase(right.Next())) return false;
    return left.AtEnd() && right.AtEnd();
}

std::size_t HashFolded(std::string_view text) {
    // FNV-1a over the folded code points.
    std::uint64_t hash = 14695981039346656037ull;
    for (CodePoints points(text); !points.AtEnd();) {
        hash ^= FoldCase(points.Next());
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace torvik
