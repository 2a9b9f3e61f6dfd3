// The text-input box: a prompt, a text box and OK / Cancel, as a small dialog of our own.
#pragma once

#include <windows.h>

#include <string>

namespace torvik::win32 {

// The box's prompt and its text box, by control id (anything that drives the box as a user does
// finds them so).
inline constexpr WORD kInputBoxPromptId = 100;
inline constexpr WORD kInputBoxTextId = 101;

// The text the user confirmed with OK; the empty text on Cancel or the close box.
std::string ShowInputBox(HWND owner, const std::string& prompt, const std::string& title, const std::string& defaultText);

}  // namespace torvik::win32
