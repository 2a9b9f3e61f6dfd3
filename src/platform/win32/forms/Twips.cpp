/*
 * Reads the screen's horizontal and vertical DPI from a device context that is released again.
 */
#include "platform/win32/forms/Twips.h"

namespace torvik::win32::forms {

Dpi ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const Dpi dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace torvik::win32::forms
