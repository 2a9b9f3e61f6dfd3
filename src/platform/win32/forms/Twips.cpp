#include "platform/win32/forms/Twips.h"

#include "platform/win32/com/UniqueHandle.h"

namespace torvik::win32::forms {

Dpi ScreenDpi() {
    const UniqueScreenDc screen(GetDC(nullptr));
    return {GetDeviceCaps(screen.Get(), LOGPIXELSX), GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}

}  // namespace torvik::win32::forms
