/*
 * Turns a caught error into the EXCEPINFO that Invoke fills for its caller.
 */
#include "sim/win32/DispatchObject.h"

#include "platform/win32/com/Bstr.h"

namespace torvik::sim::win32 {

void FillException(EXCEPINFO* info, const torvik::Error& error) {
    if (info == nullptr) return;
    *info = EXCEPINFO{};
    // Whoever called Invoke frees these strings, as COM requires.
    info->bstrSource = torvik::win32::Bstr(error.Source()).Release();
    info->bstrDescription = torvik::win32::Bstr(error.Description()).Release();
    info->scode = static_cast<SCODE>(error.Number());
}

}  // namespace torvik::sim::win32
