/*
 * Runs imports, previews and exports, each in a frmImport window that lives for the one call.
 * RunImport and RunExport share RunTransfer and differ in the direction and in the checks made
 * before it.
 */
#include "addin/MenuActions.h"
#include "addin/PackageChecks.h"
#include "import/frmImport.h"

namespace torvik {

void RunImport(AddinContext& context, host::Repository& repository) {
    host::PackagePtr package = RequireSelectedPackage(repository);
    if (RefuseLockedPackage(package)) return;
    RunTransfer(context, repository, kDirectionImport);
}

void RunPreview(AddinContext& context, host::Repository& repository) {
    // Called for its check alone: without a selected package it throws before a window is made.
    RequireSelectedPackage(repository);
    frmImport window(context);
    window.TransferPreview(repository);
}

void RunExport(AddinContext& context, host::Repository& repository) {
    RunTransfer(context, repository, kDirectionExport);
}

void RunTransfer(AddinContext& context, host::Repository& repository, std::int32_t direction) {
    frmImport window(context);
    window.Transfer(repository, direction);
}

}  // namespace torvik
