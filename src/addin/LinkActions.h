// Linking a package with a DOORS module and unlinking it, as the host's link operations ask.
// A link is the package's link file, which names the module, and the link options stored in
// the package; linking writes the first and clears the second, unlinking removes both.
#pragma once

#include <cstdint>
#include <string>

#include "doors/AddinContext.h"
#include "platform/Host.h"

namespace torvik {

// -1 when the package was linked, 0 otherwise (locked package, DOORS not reached, no module
// chosen). Throws torvik::Error, before anything is written or DOORS is looked for, for a GUID
// that cannot name a link file.
std::int32_t ConnectPackage(AddinContext& context, host::Repository& repository, std::int32_t& packageId,
                            std::string& packageGuid);
// True when the package was unlinked; false when the user said No or the package is locked.
bool DisconnectPackage(host::Repository& repository, const std::string& packageGuid);

}  // namespace torvik
