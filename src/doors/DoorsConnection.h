// Finding a running, logged-in DOORS and obtaining its automation object.
#pragma once

namespace torvik {

// True when DoorsApp now holds a new DOORS automation object.
bool ConnectDoors();

}  // namespace torvik
