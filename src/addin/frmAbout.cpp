/*
 * Shows a modal box with a picture, the version and one button. The constructor sets positions and
 * wiring, Form_Load fills in the texts from the resources, and a click on the button unloads the
 * form, which ends ShowIt.
 */
#include "addin/frmAbout.h"

#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik {

namespace {
constexpr std::int32_t kAboutBitmap = 101;  // the product picture among the library's resources
}  // namespace

std::string VersionText(int major, int minor, int revision) {
    return ResFormat(msg::kVersion, {std::to_string(major), std::to_string(minor), std::to_string(revision)});
}

frmAbout::frmAbout() : platform::Form("frmAbout") {
    Image1.Move(120, 120, 1440, 1440);
    Label1.Move(1800, 360, 3240, 480);
    cmdOK.Move(3945, 1185, 1095, 375);
    Image1.bitmapId = kAboutBitmap;
    // The one button takes both the default and the cancel role.
    cmdOK.isDefault = true;
    cmdOK.isCancel = true;
    // The handler holds this form's address, so it is valid just as long as the form.
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmAbout::ShowIt(host::Repository&) { platform::ShowModal(*this); }

void frmAbout::Form_Load() {
    ApplyStandardFont(*this);
    caption = ResString(msg::kProductName);
    cmdOK.caption = ResString(msg::kOK);
    Label1.caption = VersionText(TORVIK_VERSION_MAJOR, TORVIK_VERSION_MINOR, TORVIK_VERSION_PATCH);
}

void frmAbout::cmdOK_Click() { Unload(); }

}  // namespace torvik
