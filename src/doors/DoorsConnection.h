// Finding a running, logged-in DOORS and obtaining its automation object.
#pragma once

#include "doors/AddinContext.h"

namespace torvik {

// True when the context's DoorsApp now holds a new DOORS automation object; it is dropped when
// the user cancelled the wait.
bool ConnectDoors(AddinContext& context);

}  // namespace torvik
