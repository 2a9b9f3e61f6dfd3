// The checks that can refuse a module on its content. They run over the whole value table
// before anything is written, so that a refused module leaves the model and the options as
// they were.
#pragma once

#include <optional>
#include <vector>

#include "common/CellTable.h"

namespace torvik {

// Throws torvik::Error (kErrInvalidArgument), naming the objects, when an object has no
// identifier, when two objects have the same identifier (letter case ignored, as the pairing
// with elements ignores it), when an object is its own parent, or when parents form a cycle.
// An identifier is resolved as a parent the way the import resolves it; a parent that is not
// in the module is no fault. Linear in the number of objects. Answers the row of each row's
// parent as resolved (index 0 unused; none for a parent that is not in the module).
std::vector<std::optional<int>> CheckModuleContent(const CellTable& values);

}  // namespace torvik
