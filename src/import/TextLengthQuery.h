// Asking the host which elements hold a text of a given length, in standard SQL alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Host.h"

namespace torvik {

// The longest text whose length is asked for: a pattern holds one character per character of
// the text, and the host's databases limit the length of a pattern and of a statement.
inline constexpr std::size_t kMaxLengthPattern = 4000;

struct TextLength {
    std::int32_t elementId = 0;
    std::size_t characters = 0;  // at most kMaxLengthPattern
};

// The elements among `texts` whose text in the t_object column `column` (a name of the add-in's
// own, never outside input) has exactly that many characters. The host's databases differ in
// their string functions, so no function is used: LIKE with one "_" per character. A database
// whose LIKE takes "_" as itself answers none, which proves nothing and costs no wrong answer.
// Throws torvik::Error from `source` when an answer cannot be read.
std::unordered_set<std::int32_t> ElementsWithTextLength(host::Repository& repository, std::string_view column,
                                                        const std::vector<TextLength>& texts, const char* source);

}  // namespace torvik
