// Commands for the host's link operations, and the convenience of linking with a named module.
#pragma once

#include "ModelCommands.h"

namespace torvik::cli {

void AddLinkCommands(CLI::App& app, const SessionRunner& run);
// Links the selected package with the module, answering the module dialog as a user would:
// picking the module from the list when DOORS has it open, typing it in otherwise.
void LinkSelectedPackage(Session& session, const std::string& modulePath, bool manual);

}  // namespace torvik::cli
