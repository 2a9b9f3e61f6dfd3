// Commands for the menu actions that reach DOORS: import, export, locate and the options, and
// the stored options text of a link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ModelCommands.h"

namespace torvik::cli {

void AddTransferCommands(CLI::App& app, const SessionRunner& run);
// The notes of the package's "DoorsConnection" tagged value, or nothing when it has none.
std::optional<std::string> StoredOptionsText(Session& session, std::int32_t packageId);
// Stores the text as the package's options text, making the tagged value when it is missing.
void StoreOptionsText(Session& session, std::int32_t packageId, const std::string& text);

}  // namespace torvik::cli
