// What happens in DOORS between the demonstration's imports, by name, so that DOORS's own
// process (quenrow-sim.exe's by default) makes the same changes as a DOORS in the command
// line's process.
#pragma once

#include <string>

#include "sim/doors/World.h"

namespace torvik::cli {

// The module that the demonstration links and changes.
inline constexpr const char* kDemoModule = "/EasyStart/Requirements/System Requirements";

// "edit": a value changes, an object is added and one deleted; "restore": the deleted object
// comes back. Throws headless::ScriptError for another name.
void ChangeDemoWorld(::torvik::sim::doors::World& world, const std::string& change);

}  // namespace torvik::cli
