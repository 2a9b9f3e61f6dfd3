/*
 * Reduces one pass over the desktop's top-level windows to a DOORS state, and connects by running
 * the progress dialog, which uses the same scan on its ticks.
 */
#include "doors/DoorsWinEnum.h"

#include "doors/frmConnectProgress.h"

namespace torvik {

namespace {
constexpr const char kDoorsWindowClass[] = "DOORSWindow";
}

DoorsWindows ScanDoorsWindows(platform::Desktop& desktop) {
    DoorsWindows seen;
    desktop.EnumTopLevelWindows([&](platform::WindowHandle window) {
        if (desktop.WindowClassName(window) == kDoorsWindowClass) {
            seen.found = true;
            // Hidden windows set only `found`, so the style stays 0 when none is visible, which
            // reads as ConfirmingPassword.
            if (desktop.IsWindowVisible(window)) {
                // For example 0x14CF0000, a visible main window, is masked to 0x04CF0000 and so
                // matches kMainWindowStyle.
                seen.style = desktop.WindowStyle(window) & kDoorsStyleMask;
                seen.window = window;
            }
        }
        return true;
    });
    return seen;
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

bool ConnectDoors(AddinContext& context) {
    frmConnectProgress dialog(context.desktop);
    context.DoorsApp = dialog.GetDoors();
    return context.DoorsApp != nullptr;
}

}  // namespace torvik
