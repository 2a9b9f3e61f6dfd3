#include "sim/win32/Invocation.h"

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::sim::win32 {

void Invocation::ExpectArguments(unsigned count) const {
    if (PositionalCount() != count) throw DispatchFault{DISP_E_BADPARAMCOUNT};
}

// DISPPARAMS holds the arguments last first, the named put value before them.
VARIANT& Invocation::Positional(unsigned index) const {
    // Also keeps the unsigned subtraction below from wrapping. With two arguments, index 0 reads
    // rgvarg[1] and index 1 reads rgvarg[0].
    if (index >= PositionalCount()) throw DispatchFault{DISP_E_BADPARAMCOUNT};
    return params_.rgvarg[params_.cArgs - 1 - index];
}

// A property write must carry exactly one named argument, marked DISPID_PROPERTYPUT; named
// arguments come first in rgvarg, hence slot 0.
VARIANT& Invocation::PutValue() const {
    if (params_.cNamedArgs != 1 || params_.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
        throw DispatchFault{DISP_E_PARAMNOTFOUND};
    return params_.rgvarg[0];
}

std::string Invocation::ConvertedText(VARIANT& value, unsigned argument) const {
    std::string text;
    if (FAILED(torvik::win32::ReadText(value, text))) throw DispatchFault{DISP_E_TYPEMISMATCH, argument};
    return text;
}

std::int32_t Invocation::ConvertedInteger(VARIANT& value, unsigned argument) const {
    std::int32_t number = 0;
    if (FAILED(torvik::win32::ReadInt32(value, number))) throw DispatchFault{DISP_E_TYPEMISMATCH, argument};
    return number;
}

bool Invocation::ConvertedBoolean(VARIANT& value, unsigned argument) const {
    bool flag = false;
    if (FAILED(torvik::win32::ReadBoolean(value, flag))) throw DispatchFault{DISP_E_TYPEMISMATCH, argument};
    return flag;
}

std::string Invocation::Text(unsigned index) const { return ConvertedText(Positional(index), index); }
std::int32_t Invocation::Integer(unsigned index) const { return ConvertedInteger(Positional(index), index); }
bool Invocation::Boolean(unsigned index) const { return ConvertedBoolean(Positional(index), index); }

IDispatch* Invocation::Object(unsigned index) const {
    IDispatch* object = nullptr;
    if (FAILED(torvik::win32::ReadObject(Positional(index), object))) throw DispatchFault{DISP_E_TYPEMISMATCH, index};
    return object;
}

// Takes over the object's reference on success and on a type mismatch alike.
void Invocation::SetOutObject(unsigned index, IDispatch* object) const {
    VARIANT& out = Positional(index);
    if (out.vt == (VT_BYREF | VT_VARIANT)) {
        // Releases what the caller's variable held before it is overwritten.
        VariantClear(out.pvarVal);
        out.pvarVal->vt = VT_DISPATCH;
        out.pvarVal->pdispVal = object;
    } else if (out.vt == (VT_BYREF | VT_DISPATCH)) {
        if (*out.ppdispVal != nullptr) (*out.ppdispVal)->Release();
        *out.ppdispVal = object;
    } else {
        // Nobody else will release the object once this throws.
        if (object != nullptr) object->Release();
        throw DispatchFault{DISP_E_TYPEMISMATCH, index};
    }
}

void Invocation::Return(const std::string& text) const {
    if (result_ == nullptr) return;
    result_->vt = VT_BSTR;
    result_->bstrVal = torvik::win32::Bstr(text).Release();
}

void Invocation::Return(std::int32_t number) const {
    if (result_ == nullptr) return;
    result_->vt = VT_I4;
    result_->lVal = number;
}

void Invocation::Return(bool value) const {
    if (result_ == nullptr) return;
    result_->vt = VT_BOOL;
    // COM's true is -1, not 1.
    result_->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void Invocation::Return(IDispatch* object) const {
    if (result_ == nullptr) {
        // A caller that ignores the result would otherwise leak the new wrapper.
        if (object != nullptr) object->Release();
        return;
    }
    result_->vt = VT_DISPATCH;
    result_->pdispVal = object;
}

}  // namespace torvik::sim::win32
