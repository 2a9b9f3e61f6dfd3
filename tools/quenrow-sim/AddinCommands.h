// Commands that call the add-in as the host does: start-up, the menu, menu clicks and help.
#pragma once

#include "ModelCommands.h"

namespace torvik::cli {

void AddAddinCommands(CLI::App& app, const SessionRunner& run);
// The menu as the host builds it: the top level, then the submenu it names.
void PrintMenu(Session& session, const std::string& location);
// The host's start-up calls: OV_Connect, then OV_OnPostInitialized.
void StartAddin(Session& session);

}  // namespace torvik::cli
