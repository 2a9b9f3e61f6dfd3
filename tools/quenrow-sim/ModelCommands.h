// Commands that set up and show the model: packages, elements, locks and dumps.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>

namespace torvik::cli {

class Session;
using SessionRunner = std::function<void(const std::function<void(Session&)>&)>;

void AddModelCommands(CLI::App& app, const SessionRunner& run);

}  // namespace torvik::cli
