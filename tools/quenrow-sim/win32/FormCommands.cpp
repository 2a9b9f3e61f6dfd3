// The Windows build has the dialogs only inside the library, as real windows: it cannot list
// them, and says so rather than leaving the command out.
#include "FormCommands.h"

#include "sim/script/Script.h"

namespace torvik::cli {

void AddFormsCommand(CLI::App& app) {
    app.add_subcommand("forms", "List every dialog with its controls (the Linux build only)")->callback([] {
        throw headless::ScriptError("forms is not supported by the Windows build yet: run the Linux quenrow-sim");
    });
}

}  // namespace torvik::cli
