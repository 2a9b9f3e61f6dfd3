// An owned VARIANT, and reading the values that arrive in one.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace torvik::win32 {

class VariantValue {
public:
    VariantValue() noexcept { VariantInit(&value_); }
    explicit VariantValue(std::string_view text);
    explicit VariantValue(std::int32_t number) noexcept;
    // Holds a reference of its own to the object; null is the variant Nothing.
    explicit VariantValue(IDispatch* object) noexcept;
    static VariantValue Boolean(bool value) noexcept;
    // A by-reference argument (VT_BYREF|VT_VARIANT) through which a callee writes `target`.
    static VariantValue Reference(VariantValue& target) noexcept;
    // Takes over a VARIANT that the caller owned.
    static VariantValue Adopt(VARIANT& value) noexcept;
    VariantValue(const VariantValue&) = delete;
    VariantValue& operator=(const VariantValue&) = delete;
    VariantValue(VariantValue&& other) noexcept;
    VariantValue& operator=(VariantValue&& other) noexcept;
    ~VariantValue() { VariantClear(&value_); }

    const VARIANT& Get() const { return value_; }
    VARIANT& Get() { return value_; }
    // For an out-parameter: clears the value and lends the slot.
    VARIANT* Out() noexcept;
    // Hands the value to the caller, who clears it.
    VARIANT Release() noexcept;

private:
    VARIANT value_;
};

// The variant a by-reference variant points at (VT_BYREF|VT_VARIANT, as script callers pass
// their variables); any other variant itself. One level is followed, as automation's own
// conversions do: a reference to a reference, or to nothing, is nullptr (a reference to itself
// would otherwise be followed forever).
const VARIANT* Unwrapped(const VARIANT& value);

// Reading a value as a kind, the way automation converts scalars. Each returns S_OK or the
// HRESULT of the failed conversion (DISP_E_TYPEMISMATCH for an object or an array).
HRESULT ReadText(const VARIANT& value, std::string& text);
HRESULT ReadInt32(const VARIANT& value, std::int32_t& number);
HRESULT ReadBoolean(const VARIANT& value, bool& flag);
// An object; Nothing (a null object, VT_EMPTY, VT_NULL) reads as nullptr. The caller gets a reference.
HRESULT ReadObject(const VARIANT& value, IDispatch*& object);

}  // namespace torvik::win32
