// Giving windows the names that WindowNames.h finds them by.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

// Gives the entries of a pop-up menu the names of its items, in order, for as long as this lives.
class MenuItemNames {
public:
    MenuItemNames(HMENU menu, const std::vector<std::string>& names);
    MenuItemNames(const MenuItemNames&) = delete;
    MenuItemNames& operator=(const MenuItemNames&) = delete;
    ~MenuItemNames();

private:
    std::vector<ATOM> atoms_;
};

}  // namespace torvik::win32::forms
