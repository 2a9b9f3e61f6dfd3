// The columns that the module's value table (DoorsDoc) and the package's record table (OVDoc)
// share. Column 0 holds the object's absolute number or the element's id; then come the mapped
// rules in list order: the four fixed rules (identifier, level, parent, sibling position),
// then the user rules.
#pragma once

#include <cstdint>

namespace torvik {

inline constexpr std::int16_t kIdentifierColumn = 1;
inline constexpr std::int16_t kParentColumn = 3;
inline constexpr std::int16_t kPositionColumn = 4;
inline constexpr std::int16_t kFirstUserColumn = 5;

}  // namespace torvik
