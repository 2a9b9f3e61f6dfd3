#include "addin/MenuActions.h"
#include "addin/PackageChecks.h"
#include "options/Options.h"
#include "options/frmOptions.h"

namespace torvik {

// The options dialog makes no lock check of its own here: it shows a locked package read-only.
void RunOptions(AddinContext& context, host::Repository& repository) {
    Options options;
    if (!options.EnsureOK(context, repository, RequireSelectedPackage(repository), "")) return;
    if (ShowOptions(context, repository, RequireSelectedPackage(repository)) == kOptionsSaveAndImport)
        RunTransfer(context, repository, kDirectionImport);
}

}  // namespace torvik
