// A user at the real windows of the forms a test shows: steps that run one after another from a
// thread timer while the form's own message loop runs, finding windows by their names and
// sending them the messages that a mouse and a keyboard send.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace torvik::win32::forms::testing {

// A step answers false while what it waits for has not come yet; it is then tried again. Steps
// post the user's input and never wait inside, so a step that opens a nested form lets the
// next steps act on it.
using Step = std::function<bool()>;

// Runs `show`, which shows forms modally, while the steps run. A step that keeps waiting is
// reported to `stuck` and closes the topmost form; so are steps left when `show` returned.
void RunWithUser(const std::function<void()>& show, std::vector<Step> steps,
                 const std::function<void(const std::string& what)>& stuck);
// The same for showing one form.
void ShowWithUser(platform::Form& form, std::vector<Step> steps,
                  const std::function<void(const std::string& what)>& stuck);

// The shown form's window, the control's window; nullptr when there is none.
HWND FormWindowOf(const std::string& form);
HWND ControlWindowOf(const std::string& form, const std::string& control);

// Mouse: the left button pressed and released at a point of the window's client area, or
// double-clicked there; the middle of the window when no point is given.
void Click(HWND window);
void Click(HWND window, POINT point);
void DoubleClick(HWND window, POINT point);
// The left button pressed, or released, in the middle of the window.
void MouseDown(HWND window);
void MouseUp(HWND window);
// Where a user clicks a row of a list box or of a list view, in its client area.
POINT ListBoxRowPoint(HWND list, int row);
POINT ListViewRowPoint(HWND view, int row);
// Keyboard: a key pressed and released, sent to the window that has the focus in the form.
void PressKey(const std::string& form, UINT key);
// Typing characters into an edit field.
void Type(HWND edit, const std::wstring& text);

}  // namespace torvik::win32::forms::testing
