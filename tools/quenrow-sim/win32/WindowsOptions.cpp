#include "win32/WindowsOptions.h"

#include <cstdint>
#include <memory>

#include "win32/DoorsProcess.h"

namespace torvik::cli::win32 {
namespace {

HANDLE AsHandle(std::uint64_t value) { return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)); }

}  // namespace

void AddWindowsOptions(CLI::App& app, GlobalOptions& options) {
    // DOORS is a process of its own beside the modelling tool, and so is the simulated one.
    options.doorsProcess = true;
    app.add_flag_callback("--doors-in-process", [&options] { options.doorsProcess = false; },
                          "run the simulated DOORS in this process instead of a process of its own (where the add-in reaches "
                          "it across the processes, as it reaches DOORS)");
    app.add_flag("--show-memory", options.showMemory,
                 "print to standard error the process's private memory when the command starts and at its highest, "
                 "and the difference (DOORS's own process prints its own)");
    struct Handles {
        std::uint64_t ready = 0;
        std::uint64_t client = 0;
    };
    auto handles = std::make_shared<Handles>();
    CLI::App* server = app.add_subcommand("doors-server", "DOORS's own process, which the command line starts");
    server->group("");  // started by the command line only
    server->add_option("--ready", handles->ready, "an event set once DOORS serves")->required();
    server->add_option("--client", handles->client, "the process whose end ends this one")->required();
    server->callback([&options, handles] { ServeDoors(options, AsHandle(handles->ready), AsHandle(handles->client)); });
}

}  // namespace torvik::cli::win32
