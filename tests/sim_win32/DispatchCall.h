// Late-bound calls as a COM client makes them: the member's id by name, then Invoke with the
// arguments last first. A call's outcome keeps the HRESULT, the result and the exception record.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::sim::win32::testing {

// An owned VARIANT.
struct Value {
    VARIANT v;
    Value() { VariantInit(&v); }
    explicit Value(const std::string& text) : Value() {
        v.vt = VT_BSTR;
        v.bstrVal = torvik::win32::Bstr(text).Release();
    }
    explicit Value(std::int32_t number) : Value() {
        v.vt = VT_I4;
        v.lVal = number;
    }
    explicit Value(bool flag) : Value() {
        v.vt = VT_BOOL;
        v.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    }
    Value(const Value& other) : Value() { VariantCopy(&v, const_cast<VARIANT*>(&other.v)); }
    Value& operator=(const Value& other) {
        if (this != &other) VariantCopy(&v, const_cast<VARIANT*>(&other.v));
        return *this;
    }
    ~Value() { VariantClear(&v); }
    // A by-reference argument that points at `target`.
    static Value RefTo(VARIANT& target) {
        Value ref;
        ref.v.vt = VT_BYREF | VT_VARIANT;
        ref.v.pvarVal = &target;
        return ref;
    }
    std::string Text() const { return v.vt == VT_BSTR ? torvik::win32::TextOf(v.bstrVal) : "<not a text>"; }
    IDispatch* Object() const { return v.vt == VT_DISPATCH ? v.pdispVal : nullptr; }
};

struct Outcome {
    HRESULT code = E_UNEXPECTED;
    Value result;
    EXCEPINFO exception{};
    UINT argumentError = 0;
    Outcome() = default;
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;
    ~Outcome() {
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
};

// Invokes `name` with the flags and the positional arguments in the order written. A property
// write passes its value as the named argument DISPID_PROPERTYPUT.
inline void Invoke(IDispatch& object, const std::string& name, WORD flags, std::vector<Value> arguments,
                   Outcome& outcome) {
    std::wstring wide = torvik::win32::Widen(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    outcome.code = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(outcome.code)) return;
    std::vector<VARIANT> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(it->v);
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    outcome.code = object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &outcome.result.v,
                                 &outcome.exception, &outcome.argumentError);
}

// A method call or a property read, the way a script host makes both.
inline constexpr WORD kCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

}  // namespace torvik::sim::win32::testing
