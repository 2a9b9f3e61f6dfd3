// What the host keeps of a tagged value's Value: at most 255 characters. A longer text goes
// into the notes, and the Value then reads kMemoValue (OVDoc.h).
#pragma once

#include <cstddef>
#include <string_view>

#include "import/ImportText.h"

namespace torvik {

inline constexpr std::size_t kMaxValueCharacters = 255;

// Whether the host keeps the whole text as a Value, counted in characters.
inline bool FitsTaggedValue(std::string_view text) { return CharacterCount(text) <= kMaxValueCharacters; }

}  // namespace torvik
