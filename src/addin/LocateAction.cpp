#include "addin/MenuActions.h"
#include "addin/LocateInDoors.h"

namespace torvik {

void RunLocate(host::Repository& repository) { LocateInDoors(repository); }

}  // namespace torvik
