/*
 * Turns failed COM and automation calls into the add-in's Error. Both Error builders take the
 * system's wording from SystemMessage; ErrorFromInvoke prefers what the callee put in the
 * EXCEPINFO.
 */
#include "platform/win32/com/ComError.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

std::string SystemMessage(HRESULT result) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer, so LocalFree must follow. IGNORE_INSERTS leaves placeholders such as %1 alone, as
    // no arguments are given.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (!text.empty()) return Narrow(text);
    char number[32];
    std::snprintf(number, sizeof number, "Error 0x%08lX", static_cast<unsigned long>(result));
    return number;
}

Error ErrorFromHResult(HRESULT result, std::string_view source) {
    return Error(static_cast<std::uint32_t>(result), std::string(source), SystemMessage(result));
}

Error ErrorFromInvoke(HRESULT result, EXCEPINFO& info, std::string_view source) {
    if (result != DISP_E_EXCEPTION)
        return Error(static_cast<std::uint32_t>(result), std::string(source),
                     std::string(source) + " failed: " + SystemMessage(result));
    // A callee may put off filling in the fields, so this must run before any of them is read.
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    std::uint32_t number = static_cast<std::uint32_t>(info.scode);
    HRESULT described = info.scode;
    if (!number && info.wCode) {
        // An error named by wCode alone is the automation error of that number, an HRESULT of
        // the control facility: the system's text for the bare number is another error's.
        number = info.wCode;
        // For wCode 13 the error's number stays 13, but its text is looked up under 0x800A000D.
        described = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, info.wCode);
    }
    if (!number) {
        number = static_cast<std::uint32_t>(result);
        described = result;
    }
    // The texts are copied before they are freed; clearing the structure afterwards leaves the
    // caller no dangling pointers.
    std::string ownSource = TextOf(info.bstrSource);
    std::string description = TextOf(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
    if (description.empty()) description = SystemMessage(described);
    return Error(number, ownSource.empty() ? std::string(source) : std::move(ownSource), std::move(description));
}

}  // namespace torvik::win32
