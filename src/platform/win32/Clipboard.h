// The clipboard as Unicode text.
#pragma once

#include <string>

namespace torvik::win32::clipboard {

void Clear();
// Throws torvik::Error when the clipboard stays taken by another program.
void SetText(const std::string& text);
// The empty text when the clipboard holds no text.
std::string GetText();

}  // namespace torvik::win32::clipboard
