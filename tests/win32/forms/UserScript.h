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

// Shows the form modally while the steps run; a form still open a while after the last step,
// or a step that keeps waiting, fails the test and closes the form.
void ShowWithUser(platform::Form& form, std::vector<Step> steps);

// The shown form's window, the control's window; nullptr when there is none.
HWND FormWindowOf(const std::string& form);
HWND ControlWindowOf(const std::string& form, const std::string& control);

// Mouse: the left button pressed and released at a point of the window's client area, or
// double-clicked there; the middle of the window when no point is given.
void Click(HWND window);
void Click(HWND window, POINT point);
void DoubleClick(HWND window, POINT point);
void MouseDown(HWND window);
// Keyboard: a key pressed and released, sent to the window that has the focus in the form.
void PressKey(const std::string& form, UINT key);
// Typing characters into an edit field.
void Type(HWND edit, const std::wstring& text);

std::string TextOf(HWND window);

}  // namespace torvik::win32::forms::testing
