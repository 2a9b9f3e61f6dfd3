/*
 * Tells from the top-level windows how far DOORS has come. EnumDoorsWindow leaves its findings in
 * three globals during an enumeration, and DoorsStateOf turns the flag and the style into a state
 * afterwards. ConnectDoors runs the progress dialog, which does both, and keeps its result in
 * DoorsApp.
 */
#include "doors/DoorsWinEnum.h"

#include "doors/DoorsApp.h"
#include "doors/frmConnectProgress.h"

namespace torvik {

namespace {
constexpr const char kDoorsWindowClass[] = "DOORSWindow";
}

bool DoorsWindowFound = false;
std::uint32_t DoorsWindowStyle = 0;
platform::WindowHandle DoorsWindowHandle = 0;

bool EnumDoorsWindow(platform::WindowHandle window, std::intptr_t) {
    platform::Desktop& desktop = platform::TheDesktop();
    if (desktop.WindowClassName(window) == kDoorsWindowClass) {
        DoorsWindowFound = true;
        if (desktop.IsWindowVisible(window)) {
            // The mask drops the visible bit: 0x14CF0000 becomes 0x04CF0000, which DoorsStateOf
            // reads as Ready.
            DoorsWindowStyle = desktop.WindowStyle(window) & kDoorsStyleMask;
            DoorsWindowHandle = window;
        }
    }
    return true;
}

DoorsState DoorsStateOf(bool windowFound, std::uint32_t maskedStyle) {
    if (!windowFound) return DoorsState::NoDatabase;
    switch (maskedStyle) {
        case 0: return DoorsState::ConfirmingPassword;
        case kStartupWindowStyle: return DoorsState::Initializing;
        case kLoginDialogStyle: return DoorsState::AwaitingLogin;
        case kMainWindowStyle: return DoorsState::Ready;
        default: return DoorsState::NoDatabase;
    }
}

bool ConnectDoors() {
    frmConnectProgress dialog;
    // A cancelled wait yields null, so it also drops the object held before.
    DoorsApp = dialog.GetDoors();
    return DoorsApp != nullptr;
}

}  // namespace torvik
