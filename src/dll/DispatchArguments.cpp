#include "dll/DispatchArguments.h"

#include "platform/win32/HostAdapters.h"
#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

VARIANT& DispatchArguments::At(UINT position) { return parameters_.rgvarg[Index(position)]; }

std::shared_ptr<host::Repository> DispatchArguments::Repository(UINT position) {
    ComPtr<IDispatch> object;
    if (FAILED(ReadObject(At(position), *object.GetAddressOf())) || !object) throw ArgumentMismatch{Index(position)};
    return RepositoryOver(std::move(object));
}

std::string DispatchArguments::Text(UINT position) {
    std::string text;
    if (FAILED(ReadText(At(position), text))) throw ArgumentMismatch{Index(position)};
    return text;
}

std::int32_t DispatchArguments::Int32(UINT position) {
    std::int32_t number = 0;
    if (FAILED(ReadInt32(At(position), number))) throw ArgumentMismatch{Index(position)};
    return number;
}

void DispatchArguments::WriteBack(UINT position, const std::string& text) {
    VARIANT& argument = At(position);
    if (std::string held; SUCCEEDED(ReadText(argument, held)) && held == text) return;
    if (argument.vt == (VT_BYREF | VT_BSTR) && argument.pbstrVal) {
        Bstr value(text);
        SysFreeString(*argument.pbstrVal);
        *argument.pbstrVal = value.Release();
    } else if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal) {
        VariantValue value(text);
        VariantClear(argument.pvarVal);
        *argument.pvarVal = value.Release();
    }
}

void DispatchArguments::WriteBack(UINT position, std::int32_t number) {
    VARIANT& argument = At(position);
    if (std::int32_t held = 0; SUCCEEDED(ReadInt32(argument, held)) && held == number) return;
    if (argument.vt == (VT_BYREF | VT_I4) && argument.plVal) {
        *argument.plVal = number;
    } else if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal) {
        VariantClear(argument.pvarVal);
        *argument.pvarVal = VariantValue(number).Release();
    }
}

}  // namespace torvik::win32
