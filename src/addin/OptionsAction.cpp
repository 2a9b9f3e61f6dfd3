#include "addin/MenuActions.h"
#include "addin/PackageChecks.h"
#include "options/Options.h"
#include "options/frmOptions.h"

namespace torvik {

// The options dialog makes no lock check of its own here: it shows a locked package read-only.
void RunOptions(host::Repository& repository) {
    Options options;
    if (!options.EnsureOK(repository, RequireSelectedPackage(repository), "")) return;
    if (ShowOptions(repository, RequireSelectedPackage(repository)) == kOptionsSaveAndImport)
        RunTransfer(repository, kDirectionImport);
}

}  // namespace torvik
