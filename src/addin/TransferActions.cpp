#include "addin/MenuActions.h"
#include "addin/PackageChecks.h"

namespace torvik {

void RunImport(host::Repository& repository) {
    host::PackagePtr package = RequireSelectedPackage(repository);
    if (RefuseLockedPackage(package)) return;
    RunTransfer(repository, kDirectionImport);
}

void RunExport(host::Repository& repository) { RunTransfer(repository, kDirectionExport); }

void RunTransfer(host::Repository&, std::int32_t) {
    // The transfer arrives with the progress window of the import engine.
}

}  // namespace torvik
