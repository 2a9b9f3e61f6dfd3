/*
 * Guards an action on a package: a missing package or element throws, while a lock is reported to
 * the user and returned as true, so the caller just has to stop.
 */
#include "addin/PackageChecks.h"

#include "common/Errors.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "platform/Error.h"

namespace torvik {
host::PackagePtr RequireSelectedPackage(host::Repository& repository) {
    host::PackagePtr package = repository.SelectedPackage();
    if (!package) throw Error(kErrObjectNotSet, kErrorSource, "No package is selected in the model tree");
    return package;
}

bool RefuseLockedPackage(const host::PackagePtr& package) {
    if (!package) throw Error(kErrObjectNotSet, kErrorSource, "The package was not found in the model");
    host::ElementPtr element = package->Element();
    // The lock is read from the element, so without one the package cannot be judged unlocked.
    if (!element) throw Error(kErrObjectNotSet, kErrorSource, "Package " + package->Name() + " has no element");
    if (!element->Locked()) return false;
    ShowMessage(ResString(msg::kPackageLocked), platform::MsgIcon::Exclamation);
    return true;
}

}  // namespace torvik
