/*
 * Turns a timeline of states into a simulated desktop. StateAt picks the state for an elapsed
 * time, and WindowsIn builds the window list for that state from constant handles, class names and
 * style bits. Neither keeps anything between calls, so the same input gives the same windows.
 */
#include "sim/doors/DoorsWindows.h"

namespace torvik::sim::doors {

using torvik::headless::Window;

namespace {

// Windows style bits.
constexpr std::uint32_t kPopup = 0x80000000u;
constexpr std::uint32_t kVisible = 0x10000000u;
constexpr std::uint32_t kClipSiblings = 0x04000000u;
constexpr std::uint32_t kClipChildren = 0x02000000u;
constexpr std::uint32_t kMaximize = 0x01000000u;
constexpr std::uint32_t kCaption = 0x00C00000u;
constexpr std::uint32_t kSysMenu = 0x00080000u;
constexpr std::uint32_t kOverlappedWindow = 0x00CF0000u;  // caption, system menu, sizing, boxes
constexpr std::uint32_t kModalFrame = 0x00000080u;        // a dialog style, outside the mask

// Comes to 0x06CF0000; the classification's mask 0x04FF0000 drops the clip-children bit and leaves
// 0x04CF0000.
constexpr std::uint32_t kMainStyle = kClipSiblings | kClipChildren | kOverlappedWindow;

// Sets the visible flag and the visible style bit together, so that the two cannot disagree.
Window Make(torvik::platform::WindowHandle handle, const char* className, bool visible,
            std::uint32_t style) {
    return Window{handle, className, visible, visible ? style | kVisible : style};
}

}  // namespace

// The entries must be sorted by fromMs, since the loop stops at the first one still to come. With
// entries at 0 and 500, 499 ms gives the first and 500 ms the second; of two entries with the same
// time the later one wins.
WindowState StateAt(const std::vector<TimelineEntry>& timeline, std::uint32_t elapsedMs) {
    WindowState state = WindowState::NoDatabase;
    for (const TimelineEntry& entry : timeline) {
        if (entry.fromMs > elapsedMs) break;
        state = entry.state;
    }
    return state;
}

std::vector<Window> WindowsIn(WindowState state) {
    std::vector<Window> windows;
    // The host's main window has DOORS's main-window style but another class.
    windows.push_back(Make(0x2001, "OrvaneMainFrame", true, kMainStyle));
    switch (state) {
        case WindowState::NoDatabase:
            break;
        case WindowState::Initializing:
            windows.push_back(Make(kStartupWindow, kDoorsWindowClass, true, kPopup | kClipSiblings));
            break;
        case WindowState::AwaitingLogin:
            // With the visible bit the style is 0x94C80080, which the mask reduces to 0x04C80000.
            windows.push_back(Make(kLoginDialog, kDoorsWindowClass, true,
                                   kPopup | kClipSiblings | kCaption | kSysMenu | kModalFrame));
            windows.push_back(Make(kMainWindow, kDoorsWindowClass, false, kMainStyle));
            break;
        case WindowState::ConfirmingPassword:
            windows.push_back(Make(kMainWindow, kDoorsWindowClass, false, kMainStyle));
            break;
        case WindowState::Ready:
            windows.push_back(Make(kMainWindow, kDoorsWindowClass, true, kMainStyle | kMaximize));
            break;
    }
    windows.push_back(Make(0x2002, "Shell_TrayWnd", true, kPopup | kClipSiblings | kClipChildren));
    windows.push_back(Make(0x2003, "Progman", true, kPopup | kClipSiblings | kClipChildren));
    return windows;
}

}  // namespace torvik::sim::doors
