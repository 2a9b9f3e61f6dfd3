#include "doors/frmConnectProgress.h"

#include "common/Messages.h"
#include "common/Resources.h"
#include "platform/Error.h"

namespace torvik {

namespace {
constexpr const char kDoorsClass[] = "Doors.Application";
constexpr std::int32_t kPollIntervalMs = 100;
}  // namespace

frmConnectProgress::frmConnectProgress(platform::Desktop& desktop)
    : platform::Form("frmConnectProgress"), desktop_(desktop) {
    lblStatus.Move(120, 240, 4320, 255);
    lblStatus.centred = true;
    cmdCancel.Move(1733, 720, 1095, 375);
    cmdCancel.isDefault = true;
    cmdCancel.isCancel = true;
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

std::shared_ptr<platform::DoorsAutomation> frmConnectProgress::GetDoors() {
    if (ScanDoorsWindows(desktop_).State() == DoorsState::Ready && ObtainDoors()) return doors_;
    platform::ShowModal(*this);
    return doors_;
}

void frmConnectProgress::SetCaptions() {
    caption = ResString(msg::kConnectCaption);
    cmdCancel.caption = ResString(msg::kCancel);
}

void frmConnectProgress::Form_Load() {
    ApplyStandardFont(*this);
    SetCaptions();
    Timer1.interval = kPollIntervalMs;
    Timer1.enabled = true;
}

void frmConnectProgress::Timer1_Timer() {
    const DoorsWindows seen = ScanDoorsWindows(desktop_);
    switch (seen.State()) {
        case DoorsState::NoDatabase: lblStatus.caption = ResString(msg::kNoDatabaseStatus); break;
        case DoorsState::Initializing: lblStatus.caption = ResString(msg::kInitializingStatus); break;
        case DoorsState::AwaitingLogin:
            lblStatus.caption = ResString(msg::kAwaitingLoginStatus);
            desktop_.SetForegroundWindow(seen.window);
            break;
        case DoorsState::ConfirmingPassword: lblStatus.caption = ResString(msg::kConfirmingPasswordStatus); break;
        case DoorsState::Ready:
            if (ObtainDoors()) Unload();
            break;
    }
}

void frmConnectProgress::cmdCancel_Click() {
    // Null is how GetDoors reports a cancel, and ConnectDoors turns it into false.
    doors_.reset();
    Unload();
}

// DOORS can show its main window while its automation server cannot be reached (not
// registered, or not up yet). Then the dialog stays open with the reason in its status line
// and tries again on every tick, so the user can set DOORS right or cancel.
bool frmConnectProgress::ObtainDoors() {
    try {
        // If creation throws, the assignment does not happen and doors_ stays as it was.
        doors_ = platform::CreateAutomationObject(kDoorsClass);
        return true;
    } catch (const Error& error) {
        lblStatus.caption = error.Description();
        return false;
    }
}

}  // namespace torvik
