// The fonts of the forms' windows: a control's font name and character set, 8 points; a
// control without a font name keeps the designed font.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/win32/com/UniqueHandle.h"

namespace torvik::win32::forms {

inline constexpr wchar_t kDesignedFontFace[] = L"MS Shell Dlg";
inline constexpr int kFontPoints = 8;

// Owns the fonts it made; each name and character set is made once.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    HFONT Get(const std::string& fontName, std::int32_t charset, int dpiY);

private:
    std::map<std::pair<std::string, std::int32_t>, UniqueFont> fonts_;
};

// Width in twips of a text in the designed font or the font of that name.
std::int32_t TextWidthTwips(const std::string& fontName, const std::string& text);

}  // namespace torvik::win32::forms
