// The options and the command that only the Windows build has.
#pragma once

#include <CLI/CLI.hpp>

#include "Session.h"

namespace torvik::cli::win32 {

// --doors-in-process, --show-memory and the command `doors-server` that DOORS's process runs.
void AddWindowsOptions(CLI::App& app, GlobalOptions& options);

}  // namespace torvik::cli::win32
