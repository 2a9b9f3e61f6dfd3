#include "platform/win32/com/VariantValue.h"

#include "platform/win32/com/Bstr.h"

namespace torvik::win32 {

VariantValue::VariantValue(std::string_view text) {
    VariantInit(&value_);
    Bstr owned(text);
    value_.vt = VT_BSTR;
    value_.bstrVal = owned.Release();
}

VariantValue::VariantValue(std::int32_t number) noexcept {
    VariantInit(&value_);
    value_.vt = VT_I4;
    value_.lVal = number;
}

VariantValue::VariantValue(IDispatch* object) noexcept {
    VariantInit(&value_);
    value_.vt = VT_DISPATCH;
    value_.pdispVal = object;
    if (object) object->AddRef();
}

VariantValue VariantValue::Boolean(bool value) noexcept {
    VariantValue result;
    result.value_.vt = VT_BOOL;
    result.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

VariantValue VariantValue::Reference(VariantValue& target) noexcept {
    VariantValue reference;
    reference.value_.vt = VT_BYREF | VT_VARIANT;
    reference.value_.pvarVal = &target.value_;
    return reference;
}

VariantValue VariantValue::Adopt(VARIANT& value) noexcept {
    VariantValue result;
    result.value_ = value;
    VariantInit(&value);
    return result;
}

VariantValue::VariantValue(VariantValue&& other) noexcept : value_(other.Release()) {}

VariantValue& VariantValue::operator=(VariantValue&& other) noexcept {
    if (this != &other) {
        VariantClear(&value_);
        value_ = other.Release();
    }
    return *this;
}

VARIANT* VariantValue::Out() noexcept {
    VariantClear(&value_);
    return &value_;
}

VARIANT VariantValue::Release() noexcept {
    VARIANT value = value_;
    VariantInit(&value_);
    return value;
}

const VARIANT* Unwrapped(const VARIANT& value) {
    if (value.vt != (VT_BYREF | VT_VARIANT)) return &value;
    const VARIANT* held = value.pvarVal;
    if (!held || held->vt == (VT_BYREF | VT_VARIANT)) return nullptr;
    return held;
}

namespace {

bool IsScalar(const VARIANT& value) {
    const VARTYPE type = value.vt & VT_TYPEMASK;
    return (value.vt & VT_ARRAY) == 0 && type != VT_DISPATCH && type != VT_UNKNOWN && type != VT_NULL;
}

// Converts a scalar (by reference or not) to `type` in `converted`.
HRESULT ConvertScalar(const VARIANT& value, VARTYPE type, VariantValue& converted) {
    const VARIANT* source = Unwrapped(value);
    if (!source || !IsScalar(*source)) return DISP_E_TYPEMISMATCH;
    return VariantChangeType(converted.Out(), const_cast<VARIANT*>(source), 0, type);
}

}  // namespace

HRESULT ReadText(const VARIANT& value, std::string& text) {
    VariantValue converted;
    const HRESULT result = ConvertScalar(value, VT_BSTR, converted);
    if (SUCCEEDED(result)) text = TextOf(converted.Get().bstrVal);
    return result;
}

HRESULT ReadInt32(const VARIANT& value, std::int32_t& number) {
    VariantValue converted;
    const HRESULT result = ConvertScalar(value, VT_I4, converted);
    if (SUCCEEDED(result)) number = converted.Get().lVal;
    return result;
}

HRESULT ReadBoolean(const VARIANT& value, bool& flag) {
    VariantValue converted;
    const HRESULT result = ConvertScalar(value, VT_BOOL, converted);
    if (SUCCEEDED(result)) flag = converted.Get().boolVal != VARIANT_FALSE;
    return result;
}

HRESULT ReadObject(const VARIANT& value, IDispatch*& object) {
    object = nullptr;
    const VARIANT* held = Unwrapped(value);
    if (!held) return DISP_E_TYPEMISMATCH;
    const VARIANT& source = *held;
    switch (source.vt) {
        case VT_EMPTY:
        case VT_NULL: return S_OK;  // a script's null stands for Nothing
        case VT_DISPATCH: object = source.pdispVal; break;
        case VT_BYREF | VT_DISPATCH: object = source.ppdispVal ? *source.ppdispVal : nullptr; break;
        case VT_UNKNOWN:
            return source.punkVal ? source.punkVal->QueryInterface(IID_PPV_ARGS(&object))
                                  : S_OK;
        default: return DISP_E_TYPEMISMATCH;
    }
    if (object) object->AddRef();
    return S_OK;
}

}  // namespace torvik::win32
