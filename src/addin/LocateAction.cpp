/*
 * Hands the menu's locate action straight on to LocateInDoors.
 */
#include "addin/MenuActions.h"
#include "doors/LocateInDoors.h"

namespace torvik {

void RunLocate(host::Repository& repository) { LocateInDoors(repository); }

}  // namespace torvik
