#include "platform/win32/forms/Fonts.h"

#include "platform/win32/forms/Twips.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::forms {

HFONT FontCache::Get(const std::string& fontName, std::int32_t charset, int dpiY) {
    const auto key = std::make_pair(fontName, charset);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.Get();
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kFontPoints, dpiY, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = static_cast<BYTE>(fontName.empty() ? DEFAULT_CHARSET : charset);
    const std::wstring face = fontName.empty() ? std::wstring(kDesignedFontFace) : Widen(fontName);
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return fonts_.emplace(key, UniqueFont(CreateFontIndirectW(&font))).first->second.Get();
}

std::int32_t TextWidthTwips(const std::string& fontName, const std::string& text) {
    const Dpi dpi = ScreenDpi();
    FontCache fonts;
    const std::wstring wide = Widen(text);
    const UniqueScreenDc screen(GetDC(nullptr));
    HGDIOBJ previous = SelectObject(screen.Get(), fonts.Get(fontName, DEFAULT_CHARSET, dpi.y));
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(screen.Get(), previous);
    return PixelsToTwips(size.cx, dpi.x);
}

}  // namespace torvik::win32::forms
