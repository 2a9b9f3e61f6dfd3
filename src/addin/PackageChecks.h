// The checks that menu actions and link operations make on a package before they act on it.
#pragma once

#include "platform/Host.h"

namespace torvik {

// The package selected in the model tree; throws torvik::Error when none is selected.
host::PackagePtr RequireSelectedPackage(host::Repository& repository);

// True, after msg::kPackageLocked, when the element that represents the package is locked. Throws
// torvik::Error for a missing package.
bool RefuseLockedPackage(const host::PackagePtr& package);

}  // namespace torvik
