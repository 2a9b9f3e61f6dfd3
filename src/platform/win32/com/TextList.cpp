#include "platform/win32/com/TextList.h"

#include <new>

#include "platform/win32/com/Bstr.h"

namespace torvik::win32 {

VariantValue MakeTextList(const std::vector<std::string>& texts, LONG lowerBound) {
    SAFEARRAYBOUND bound{static_cast<ULONG>(texts.size()), lowerBound};
    SafeArrayPtr array(SafeArrayCreate(VT_BSTR, 1, &bound));
    if (!array) throw std::bad_alloc();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        LONG index = lowerBound + static_cast<LONG>(i);
        Bstr text(texts[i]);
        // SafeArrayPutElement stores a copy of a BSTR.
        if (FAILED(SafeArrayPutElement(array.get(), &index, text.Get()))) throw std::bad_alloc();
    }
    VariantValue list;
    list.Out()->vt = VT_ARRAY | VT_BSTR;
    list.Get().parray = array.release();
    return list;
}

HRESULT ReadTextList(const VARIANT& value, std::vector<std::string>& texts) {
    const VARIANT* held = Unwrapped(value);
    if (!held || (held->vt & VT_ARRAY) == 0) return DISP_E_TYPEMISMATCH;
    const VARIANT& source = *held;
    SAFEARRAY* array = (source.vt & VT_BYREF) ? (source.pparray ? *source.pparray : nullptr) : source.parray;
    const VARTYPE element = source.vt & VT_TYPEMASK;
    if (!array || SafeArrayGetDim(array) != 1 || (element != VT_BSTR && element != VT_VARIANT))
        return DISP_E_TYPEMISMATCH;
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    std::vector<std::string> read;
    for (LONG index = lower; index <= upper; ++index) {
        std::string text;
        HRESULT result = S_OK;
        if (element == VT_BSTR) {
            Bstr item;
            result = SafeArrayGetElement(array, &index, item.Out());
            if (SUCCEEDED(result)) text = TextOf(item.Get());
        } else {
            VariantValue item;
            result = SafeArrayGetElement(array, &index, item.Out());
            if (SUCCEEDED(result)) result = ReadText(item.Get(), text);
        }
        if (FAILED(result)) return result;
        read.push_back(std::move(text));
    }
    texts = std::move(read);
    return S_OK;
}

}  // namespace torvik::win32
