// A list of texts as automation passes it: a one-dimensional SAFEARRAY in a VARIANT.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

struct SafeArrayDestroyer {
    void operator()(SAFEARRAY* array) const noexcept { SafeArrayDestroy(array); }
};
using SafeArrayPtr = std::unique_ptr<SAFEARRAY, SafeArrayDestroyer>;

// VT_ARRAY|VT_BSTR with the first text at index `lowerBound`.
VariantValue MakeTextList(const std::vector<std::string>& texts, LONG lowerBound);
// The texts of a one-dimensional VT_ARRAY|VT_BSTR or VT_ARRAY|VT_VARIANT (by reference or not),
// in index order; DISP_E_TYPEMISMATCH for anything else.
HRESULT ReadTextList(const VARIANT& value, std::vector<std::string>& texts);

}  // namespace torvik::win32
