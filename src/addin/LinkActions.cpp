#include "addin/LinkActions.h"

#include "addin/PackageChecks.h"
#include "common/Errors.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/Utilities.h"
#include "doors/DoorsConnection.h"
#include "doors/frmConnect.h"
#include "options/Options.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr std::int32_t kLinked = -1;
constexpr std::int32_t kNotLinked = 0;

// The GUID comes from the host and becomes a file name in the data folder.
void RequireLinkableGuid(const std::string& guid) {
    if (!IsValidPackageGuid(guid))
        throw Error(kErrInvalidArgument, kErrorSource, "The package GUID \"" + guid + "\" cannot name a link file");
}

}  // namespace

std::int32_t ConnectPackage(AddinContext& context, host::Repository& repository, std::int32_t& packageId,
                            std::string& packageGuid) {
    RequireLinkableGuid(packageGuid);
    if (RefuseLockedPackage(repository.PackageFromId(packageId))) return kNotLinked;
    // Asked before DOORS is: without the folder the link could not be written.
    if (RequireDataFolder().empty()) return kNotLinked;
    if (!ConnectDoors(context)) return kNotLinked;
    frmConnect dialog(context);
    const std::string modulePath = dialog.ShowIt();
    if (modulePath.empty()) return kNotLinked;

    const std::int32_t result = WriteLinkFile(packageGuid, modulePath) ? kLinked : kNotLinked;
    // The link starts without options; the next import or options action sets up defaults
    // for the new module.
    Options options;
    options.Clear(repository.PackageFromId(packageId));
    return result;
}

bool DisconnectPackage(host::Repository& repository, const std::string& packageGuid) {
    RequireLinkableGuid(packageGuid);
    if (ShowMessage(ResString(msg::kConfirmDisconnect), platform::MsgIcon::Exclamation,
                    platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return false;
    host::PackagePtr package = repository.PackageFromGuid(packageGuid);
    if (RefuseLockedPackage(package)) return false;

    if (!HasLinkFile(packageGuid))
        throw Error(kErrFileNotFound, kErrorSource, "The package " + packageGuid + " has no link file");
    // The link file goes last: a host call that fails on the way leaves the package linked, so
    // that unlinking it again does the rest.
    Options options;
    options.Clear(package);
    package->SetConnectedFlag(false);
    package->Save();
    repository.ReloadPackage(package->NumericId());
    DeleteLinkFile(packageGuid);  // false only when it went meanwhile, as it was to
    return true;
}

}  // namespace torvik
