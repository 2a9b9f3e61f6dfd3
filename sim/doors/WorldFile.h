// Reads the JSON world file of the simulated DOORS (its format: docs/doors-world.md).
#pragma once

#include <string>

#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

// Fills the timeline, the database and the faults from the file's text; throws WorldError
// naming the place of the first thing that is wrong.
void ReadWorld(const std::string& jsonText, WorldState& world);

// Checks a module as the world file's reader does (unique absolute numbers, a tree of levels,
// views and values that name what exists); throws WorldError.
void CheckModule(const Module& module);
// Checks that every link of the module goes through a module of the database of the type "Link".
void CheckLinkModules(const Module& module, WorldState& world);

}  // namespace torvik::sim::doors
