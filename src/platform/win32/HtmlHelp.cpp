#include "platform/win32/HtmlHelp.h"

#include <htmlhelp.h>

#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// The viewer is loaded when help is first asked for, so that the library loads without it.
HtmlHelpFunction Viewer() {
    static const HtmlHelpFunction viewer = [] {
        HMODULE module = LoadLibraryW(L"hhctrl.ocx");
        return module ? reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpW")))
                      : nullptr;
    }();
    return viewer;
}

}  // namespace

void OpenHtmlHelp(HWND owner, const std::string& helpFile, std::int32_t topic) {
    if (HtmlHelpFunction viewer = Viewer())
        viewer(owner, Widen(helpFile).c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

}  // namespace torvik::win32
