#include "win32/WindowsOptions.h"

#include <cstdint>
#include <memory>

#include "win32/DoorsProcess.h"

namespace torvik::cli::win32 {
namespace {

HANDLE AsHandle(std::uint64_t value) { return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)); }

}  // namespace

void AddWindowsOptions(CLI::App& app, GlobalOptions& options) {
    app.add_flag("--doors-process", options.doorsProcess,
                 "run the simulated DOORS in a process of its own, as DOORS runs beside the modelling tool (the "
                 "add-in reaches it across the processes; the demo command changes DOORS as it runs and needs it in "
                 "this one)");
    app.add_flag("--show-memory", options.showMemory,
                 "print to standard error the process's private memory when the command starts and at its highest, "
                 "and the difference (with --doors-process, DOORS's process prints its own)");
    struct Handles {
        std::uint64_t ready = 0;
        std::uint64_t client = 0;
    };
    auto handles = std::make_shared<Handles>();
    CLI::App* server = app.add_subcommand("doors-server", "DOORS's own process, which --doors-process starts");
    server->group("");  // started by the command line only
    server->add_option("--ready", handles->ready, "an event set once DOORS serves")->required();
    server->add_option("--client", handles->client, "the process whose end ends this one")->required();
    server->callback([&options, handles] { ServeDoors(options, AsHandle(handles->ready), AsHandle(handles->client)); });
}

}  // namespace torvik::cli::win32
