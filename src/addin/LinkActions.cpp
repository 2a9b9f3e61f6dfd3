#include "addin/LinkActions.h"

#include "addin/PackageChecks.h"
#include "common/MessageBox.h"
#include "common/Resources.h"

namespace torvik {
namespace {
constexpr int kConfirmDisconnectMessage = 111;
}

std::int32_t ConnectPackage(host::Repository& repository, std::int32_t& packageId, std::string&) {
    host::PackagePtr package = repository.PackageFromId(packageId);
    if (RefuseLockedPackage(package)) return 0;
    // Linking arrives with the DOORS connection and the module selection.
    return 0;
}

bool DisconnectPackage(host::Repository& repository, const std::string& packageGuid) {
    if (ShowMessage(ResString(kConfirmDisconnectMessage), platform::MsgIcon::Exclamation,
                    platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return false;
    host::PackagePtr package = repository.PackageFromGuid(packageGuid);
    if (RefuseLockedPackage(package)) return false;
    // Unlinking arrives with the storage of the link options, which it clears.
    return false;
}

}  // namespace torvik
