// How the real windows of a shown form are found by the names the add-in gives its forms and
// controls, for anything that drives them as a user would (the user-action scripts of the
// stand-in host, the tests).
//
// - Every top-level form window and every control window carries the window property
//   kNameProperty, whose value is a global atom holding the form's or the control's name
//   (`frmConnect`, `List1`, `cmdOK`...). FindFormWindow and FindControlWindow look them up;
//   WindowName reads one back.
// - A form window is of the window class kFormClass; its controls are its direct children, one
//   window per control except timers and menus, which have none.
// - Control windows are of the standard classes: labels "Static", buttons "Button", list boxes
//   "ListBox", the combo box "ComboBox" (drop-down, with an edit field), text boxes "Edit", the
//   list view "SysListView32" (report style, several rows selectable), pictures "Static".
// - While a pop-up menu of a form is open (it is the system's pop-up menu window, class
//   "#32768"), the form window's property kPopupMenuProperty holds an atom with the menu's name;
//   the menu's entries are its visible items in order, with command ids 1, 2, ... and the items'
//   captions as their texts; each entry's item data is a global atom holding the item's name.
// - The handlers run only from the messages that a user's mouse and keyboard cause: BN_CLICKED
//   (Click), WM_LBUTTONDOWN on a button (MouseDown), LBN_SELCHANGE and LBN_DBLCLK,
//   CBN_DROPDOWN, CBN_SELCHANGE and CBN_EDITCHANGE, EN_CHANGE, the list view's selection
//   changes, clicks and double clicks, F1 (help), Enter and Esc (the default and the cancel
//   button), WM_CLOSE (the close box) and WM_TIMER.
#pragma once

#include <windows.h>

#include <string>

namespace torvik::win32::forms {

inline constexpr wchar_t kNameProperty[] = L"Torvik.Name";
inline constexpr wchar_t kPopupMenuProperty[] = L"Torvik.PopupMenu";
inline constexpr wchar_t kFormClass[] = L"TorvikForm";

// The name that the window carries (UTF-8); the empty text when it carries none.
std::string WindowName(HWND window);
// The name of the pop-up menu that the form window has open; the empty text when none is.
std::string OpenPopupMenuName(HWND formWindow);
// The name of the pop-up menu's entry at `position`; the empty text when it has none.
std::string MenuItemName(HMENU menu, int position);
// The visible top-level form window of that name, topmost first; nullptr when none is shown.
HWND FindFormWindow(const std::string& formName);
// The form's control window of that name; nullptr when the form has none.
HWND FindControlWindow(HWND formWindow, const std::string& controlName);

}  // namespace torvik::win32::forms
