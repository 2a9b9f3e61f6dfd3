#include "addin/frmAbout.h"

#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik {
std::string VersionText(int major, int minor, int revision) {
    return ResFormat(msg::kVersion, {std::to_string(major), std::to_string(minor), std::to_string(revision)});
}

frmAbout::frmAbout() : platform::Form("frmAbout") {
    cmdOK.isDefault = true;
    cmdOK.isCancel = true;
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmAbout::ShowIt(host::Repository&) { platform::ShowModal(*this); }

void frmAbout::SetCaptions() {
    caption = ResString(msg::kProductName);
    cmdOK.caption = ResString(msg::kOK);
    Label1.caption = VersionText(TORVIK_VERSION_MAJOR, TORVIK_VERSION_MINOR, TORVIK_VERSION_PATCH);
}

void frmAbout::Form_Load() {
    ApplyStandardFont(*this);
    SetCaptions();
}

void frmAbout::cmdOK_Click() { Unload(); }

}  // namespace torvik
