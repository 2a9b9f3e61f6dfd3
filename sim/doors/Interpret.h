// How the simulated DOORS runs the text that arrives through RunStr: in the DXL interpreter
// (Interpret.cpp), as on both platforms, or carried out by the C++ versions of the add-in's five
// scripts, the benchmark's fast engine.
#pragma once

#include <string>

#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

// Fails the automation call as DOORS fails it for a script.
[[noreturn]] void ThrowDxl(const std::string& text);
// Runs `dxl`; the answer is in world.result and run.answer.
void InterpretScript(WorldState& world, const std::string& dxl, ScriptRun& run);
// The C++ version of the add-in's script `run.script`.
void CarryOutScript(WorldState& world, ScriptRun& run);

}  // namespace torvik::sim::doors
