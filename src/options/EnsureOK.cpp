/*
 * Makes sure a link has readable stored options: valid ones pass at once, while missing or invalid
 * ones are rebuilt from the defaults and the module's attributes, saved and shown to the user.
 */
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/OutputTab.h"
#include "common/Resources.h"
#include "common/Utilities.h"
#include "options/Options.h"
#include "options/StoredOptions.h"
#include "options/frmOptions.h"

namespace torvik {
bool Options::EnsureOK(AddinContext& context, host::Repository& repository, const host::PackagePtr& package,
                       std::string modulePath) {
    if (host::TaggedValuePtr value = FindConnectionValue(package)) {
        // The text is only checked, not loaded into this object; a caller loads it separately.
        if (IsValidText(value->Notes())) return true;
        ShowInvalidOptionsMessage();
    }

    if (modulePath.empty()) modulePath = ReadLinkModulePath(package->Guid());
    if (modulePath.empty()) {
        ShowMessage(ResString(msg::kModulePathNotSet), platform::MsgIcon::Critical);
        return false;
    }
    // Both are set before the refresh, which loads the defaults for package_ and reports through
    // Notice.
    package_ = package;
    Notice = [&repository](const std::string& line) { WriteOutputLine(repository, line); };
    if (!RefreshDoorsAttributes(context, modulePath, true)) return false;
    // Saved before the dialog opens: Cancel answers false, but nothing here takes the save back.
    Save();
    return ShowOptions(context, repository, package) != kOptionsCancel;
}

}  // namespace torvik
