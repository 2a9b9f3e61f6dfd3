// One late-bound call as IDispatch::Invoke receives it: the positional arguments (by value or by
// reference), the value of a property write, and the result slot (null for a bare statement).
#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <string>

namespace torvik::sim::win32 {

// A call that COM answers with its own code: a wrong number or kind of arguments, a member that
// cannot be called that way. `argument` is the position of the bad argument, as puArgErr counts.
struct DispatchFault {
    HRESULT code;
    UINT argument = 0;
};

class Invocation {
public:
    Invocation(WORD flags, DISPPARAMS& params, VARIANT* result) : flags_(flags), params_(params), result_(result) {}

    bool IsPut() const { return (flags_ & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
    // Raises DISP_E_BADPARAMCOUNT unless exactly `count` positional arguments came.
    void ExpectArguments(unsigned count) const;

    // Positional arguments, 0 first, by value or by reference, converted as the callee's
    // parameter type asks; a value that does not convert raises DISP_E_TYPEMISMATCH.
    std::string Text(unsigned index) const;
    std::int32_t Integer(unsigned index) const;
    bool Boolean(unsigned index) const;
    // An object, with a reference of its own for the caller; Nothing is null.
    IDispatch* Object(unsigned index) const;
    // Writes an object into a by-reference argument (VT_BYREF with VT_VARIANT or VT_DISPATCH).
    void SetOutObject(unsigned index, IDispatch* object) const;

    // The value of a property write.
    std::string PutText() const { return ConvertedText(PutValue(), 0); }
    std::int32_t PutInteger() const { return ConvertedInteger(PutValue(), 0); }
    bool PutBoolean() const { return ConvertedBoolean(PutValue(), 0); }

    void Return(const std::string& text) const;
    void Return(std::int32_t number) const;
    void Return(bool value) const;
    // Takes over the caller's reference; null returns Nothing.
    void Return(IDispatch* object) const;

private:
    unsigned PositionalCount() const { return params_.cArgs - params_.cNamedArgs; }
    VARIANT& Positional(unsigned index) const;
    VARIANT& PutValue() const;
    std::string ConvertedText(VARIANT& value, unsigned argument) const;
    std::int32_t ConvertedInteger(VARIANT& value, unsigned argument) const;
    bool ConvertedBoolean(VARIANT& value, unsigned argument) const;

    WORD flags_;
    DISPPARAMS& params_;
    VARIANT* result_;
};

}  // namespace torvik::sim::win32
