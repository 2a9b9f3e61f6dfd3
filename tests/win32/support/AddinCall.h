// One call of an operation of the add-in by name, as the host makes it through IDispatch, and
// everything that the call answered.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32::testing {

struct Outcome {
    HRESULT result = E_FAIL;
    VariantValue value;
    EXCEPINFO exception{};
    UINT badArgument = 0;

    std::string Source() const { return TextOf(exception.bstrSource); }
    std::string Description() const { return TextOf(exception.bstrDescription); }
    Outcome() = default;
    Outcome(Outcome&& other) noexcept
        : result(other.result), value(std::move(other.value)), exception(other.exception),
          badArgument(other.badArgument) {
        other.exception = EXCEPINFO{};
    }
    ~Outcome() {
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
};

// The add-in created as the host creates it, by its ProgID from the registration.
inline HRESULT CreateAddin(Microsoft::WRL::ComPtr<IDispatch>& addin) {
    CLSID classId{};
    const HRESULT found = CLSIDFromProgID(L"Torvik.OVDoors", &classId);
    if (FAILED(found)) return found;
    return CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(addin.ReleaseAndGetAddressOf()));
}

// Calls the operation `name` with the arguments in their declared order.
inline Outcome CallByName(IDispatch& object, const std::string& name, std::vector<VARIANT> arguments,
                          WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET, bool withExcepInfo = true) {
    std::wstring wide = Widen(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    Outcome outcome;
    outcome.result = object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, outcome.value.Out(),
                                   withExcepInfo ? &outcome.exception : nullptr, &outcome.badArgument);
    return outcome;
}

// Arguments as the host passes them: an object, a text.
inline VARIANT ObjectArgument(IDispatch* object) {
    VARIANT value;
    value.vt = VT_DISPATCH;
    value.pdispVal = object;
    return value;
}
inline VARIANT TextArgument(const Bstr& text) {
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = text.Get();
    return value;
}
// By reference: the caller's variant (VT_BYREF|VT_VARIANT, as scripts pass variables), or its text.
inline VARIANT ReferenceTo(VARIANT* variable) {
    VARIANT value;
    value.vt = VT_BYREF | VT_VARIANT;
    value.pvarVal = variable;
    return value;
}
inline VARIANT TextReferenceTo(BSTR* variable) {
    VARIANT value;
    value.vt = VT_BYREF | VT_BSTR;
    value.pbstrVal = variable;
    return value;
}

}  // namespace torvik::win32::testing
