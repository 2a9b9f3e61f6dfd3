/*
 * Runs imports, exports and previews, each in a frmImport window that lives for one call. Import
 * passes the selection and lock checks before it reaches RunTransfer; export goes there directly.
 */
#include "addin/MenuActions.h"
#include "addin/PackageChecks.h"
#include "import/frmImport.h"

namespace torvik {

void RunImport(host::Repository& repository) {
    host::PackagePtr package = RequireSelectedPackage(repository);
    if (RefuseLockedPackage(package)) return;
    RunTransfer(repository, kDirectionImport);
}

void RunPreview(host::Repository& repository) {
    // The result is not needed; the call is made for its throw when nothing is selected.
    RequireSelectedPackage(repository);
    frmImport window;
    window.TransferPreview(repository);
}

void RunExport(host::Repository& repository) { RunTransfer(repository, kDirectionExport); }

void RunTransfer(host::Repository& repository, std::int32_t direction) {
    frmImport window;
    window.Transfer(repository, direction);
}

}  // namespace torvik
