// What the host keeps of a tagged value's Value: at most 255 characters. A longer text goes
// into the notes, and the Value then reads kMemoValue (OVDoc.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace torvik {

inline constexpr std::size_t kMaxValueCharacters = 255;

// Whether the host keeps the whole text as a Value: counted in characters (code points), every
// byte that does not continue a UTF-8 sequence.
inline bool FitsTaggedValue(const std::string& text) {
    const auto characters = std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<std::size_t>(characters) <= kMaxValueCharacters;
}

}  // namespace torvik
