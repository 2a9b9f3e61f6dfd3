// Linking a package with a DOORS module and unlinking it, as the host's link operations ask.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Host.h"

namespace torvik {

// -1 when the package was linked, 0 otherwise.
std::int32_t ConnectPackage(host::Repository& repository, std::int32_t& packageId, std::string& packageGuid);
// True when the package was unlinked.
bool DisconnectPackage(host::Repository& repository, const std::string& packageGuid);

}  // namespace torvik
