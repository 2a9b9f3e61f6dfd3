// Giving windows the names that WindowNames.h finds them by.
#pragma once

#include <windows.h>

#include <string>

namespace torvik::win32::forms {

void NameWindow(HWND window, const std::string& name);
// Before the window is destroyed, so that its atom goes with it.
void UnnameWindow(HWND window);

// Marks the form window with the pop-up menu it has open, for as long as this lives.
class PopupMenuMark {
public:
    PopupMenuMark(HWND formWindow, const std::string& menuName);
    PopupMenuMark(const PopupMenuMark&) = delete;
    PopupMenuMark& operator=(const PopupMenuMark&) = delete;
    ~PopupMenuMark();

private:
    HWND formWindow_;
};

}  // namespace torvik::win32::forms
