// The demonstration: the whole story of a link, told on a fresh model.
#pragma once

#include "ModelCommands.h"

namespace torvik::cli {

struct GlobalOptions;

void AddDemoCommand(CLI::App& app, const SessionRunner& run, const GlobalOptions& options);

}  // namespace torvik::cli
