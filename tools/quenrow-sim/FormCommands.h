// The command that lists every dialog of the add-in with its controls.
#pragma once

#include <CLI/CLI.hpp>

namespace torvik::cli {

void AddFormsCommand(CLI::App& app);

}  // namespace torvik::cli
