// The temporary file names DOORS hands out (tempFileName()): a new name in the desktop's
// temporary folder, without an extension, of a file that does not exist yet.
#pragma once

#include <string>

#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

std::string NewTempFileName(WorldState& world);

}  // namespace torvik::sim::doors
