/*
 * Reads a window's text into a buffer sized beforehand, as UTF-16 or narrowed from it.
 */
#include "platform/win32/forms/WindowText.h"

#include "platform/win32/com/Utf16.h"

namespace torvik::win32::forms {

std::wstring WideWindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The copied count drops the terminator's place, and any excess if the text shrank meanwhile.
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::string WindowText(HWND window) { return Narrow(WideWindowText(window)); }

}  // namespace torvik::win32::forms
