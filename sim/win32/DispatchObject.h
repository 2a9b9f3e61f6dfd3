// An automation object of the stand-in world: IDispatch over a table of members that callers
// reach by name, in any letter case, as late-bound COM callers do. A member is a read (or a
// method), a write, or both. Errors raised by a member return as DISP_E_EXCEPTION with the
// error's number, source and description in EXCEPINFO; nothing escapes as a C++ exception.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <exception>
#include <span>

#include "platform/Error.h"
#include "platform/win32/com/ComObject.h"
#include "platform/win32/com/MemberName.h"
#include "sim/win32/Invocation.h"

namespace torvik::sim::win32 {

template <class Self>
struct Member {
    const wchar_t* name;
    void (*get)(Self& self, const Invocation& call);  // a read or a method; null when write-only
    void (*put)(Self& self, const Invocation& call);  // a write; null when read-only
};

// Fills EXCEPINFO as automation errors carry it; scode is the error's number.
void FillException(EXCEPINFO* info, const torvik::Error& error);

// Self derives from DispatchObject<Self> and names its members in `static std::span<const
// Member<Self>> Members()`; DISPIDs are the positions in that table from 1.
template <class Self>
class DispatchObject : public torvik::win32::ComObject<IDispatch> {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return DISP_E_BADINDEX;
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
        // No member takes named arguments: only the member's own name is known.
        for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        ids[0] = DISPID_UNKNOWN;
        const std::span<const Member<Self>> members = Self::Members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (names[0] != nullptr && torvik::win32::IsMemberName(names[0], members[i].name)) {
                ids[0] = static_cast<DISPID>(i + 1);
                break;
            }
        }
        return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override {
        const std::span<const Member<Self>> members = Self::Members();
        if (id < 1 || static_cast<std::size_t>(id) > members.size()) return DISP_E_MEMBERNOTFOUND;
        if (params == nullptr) return E_INVALIDARG;
        const Member<Self>& member = members[static_cast<std::size_t>(id - 1)];
        if (result != nullptr) VariantInit(result);
        const Invocation call(flags, *params, result);
        const auto handler = call.IsPut() ? member.put : member.get;
        if (handler == nullptr) return DISP_E_MEMBERNOTFOUND;
        try {
            handler(static_cast<Self&>(*this), call);
            return S_OK;
        } catch (const DispatchFault& fault) {
            if (argumentError != nullptr) *argumentError = fault.argument;
            return fault.code;
        } catch (const torvik::Error& error) {
            FillException(exception, error);
        } catch (const std::exception& error) {
            FillException(exception, torvik::Error(static_cast<std::uint32_t>(E_FAIL), "quenrow-sim", error.what()));
        }
        if (result != nullptr) VariantClear(result);
        return DISP_E_EXCEPTION;
    }

protected:
    DispatchObject() = default;
};

// A new object with its one reference, for the caller to hand out.
template <class Object, class... Arguments>
IDispatch* NewDispatch(Arguments&&... arguments) {
    return new Object(std::forward<Arguments>(arguments)...);
}

}  // namespace torvik::sim::win32
