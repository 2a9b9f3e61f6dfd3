/*
 * Passes the menu's Locate action straight on to LocateInDoors.
 */
#include "addin/MenuActions.h"
#include "addin/LocateInDoors.h"

namespace torvik {

void RunLocate(AddinContext& context, host::Repository& repository) { LocateInDoors(context, repository); }

}  // namespace torvik
