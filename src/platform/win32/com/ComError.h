// Failed automation calls as the add-in's error type.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

#include "platform/Error.h"

namespace torvik::win32 {

// The system's text for an HRESULT, or its number in hex when the system has none.
std::string SystemMessage(HRESULT result);
// The HRESULT as an error with the system's text and `source`.
Error ErrorFromHResult(HRESULT result, std::string_view source);
// A failed IDispatch::Invoke: for DISP_E_EXCEPTION the callee's own number, source (or
// `source` when it named none) and description; otherwise as ErrorFromHResult. Frees the
// EXCEPINFO's texts.
Error ErrorFromInvoke(HRESULT result, EXCEPINFO& info, std::string_view source);

}  // namespace torvik::win32
