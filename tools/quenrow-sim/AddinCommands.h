// Commands that call the add-in as the host does: start-up, the menu, menu clicks and help.
#pragma once

#include "ModelCommands.h"

namespace torvik::cli {

void AddAddinCommands(CLI::App& app, const SessionRunner& run);
// The menu as the host builds it: the top level, then the submenu it names.
void PrintMenu(Session& session, const std::string& location);
// A menu action as the host's click on it runs it; an import or export is a transfer that must
// complete (Session::ExpectTransfer).
void RunMenuAction(Session& session, const std::string& item);
// The host's start-up calls: OV_Connect, then OV_OnPostInitialized.
void StartAddin(Session& session);

}  // namespace torvik::cli
