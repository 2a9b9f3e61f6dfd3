// The Windows build of the simulated DOORS has no DXL interpreter (its OLE built-ins use the
// Linux build's XML DOM): every script the add-in sends is carried out by its C++ version.
#include "sim/doors/Interpret.h"

namespace torvik::sim::doors {

void InterpretScript(WorldState& world, const std::string&, ScriptRun& run) { CarryOutScript(world, run); }

}  // namespace torvik::sim::doors
