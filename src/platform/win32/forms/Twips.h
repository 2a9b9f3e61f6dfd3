// Form geometry is in twips (1/1440 inch); windows are placed in pixels at the screen's DPI.
#pragma once

#include <windows.h>

#include <cstdint>

namespace torvik::win32::forms {

inline constexpr int kTwipsPerInch = 1440;

struct Dpi {
    int x = 96;
    int y = 96;
};

// The screen's logical DPI.
Dpi ScreenDpi();

inline int TwipsToPixels(std::int32_t twips, int dpi) { return MulDiv(twips, dpi, kTwipsPerInch); }
inline std::int32_t PixelsToTwips(int pixels, int dpi) { return MulDiv(pixels, kTwipsPerInch, dpi); }

// A rectangle given in twips, in pixels.
inline RECT TwipsRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, Dpi dpi) {
    const int x = TwipsToPixels(left, dpi.x);
    const int y = TwipsToPixels(top, dpi.y);
    return {x, y, x + TwipsToPixels(width, dpi.x), y + TwipsToPixels(height, dpi.y)};
}

}  // namespace torvik::win32::forms
