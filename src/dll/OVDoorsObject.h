// The OVDoors object that the host creates: the add-in class behind a hand-written IDispatch.
// Names are found in any letter case; every failure returns as an HRESULT, never as a C++
// exception into the host.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "addin/OVDoors.h"
#include "platform/win32/com/ComObject.h"

namespace torvik::win32 {

// Each object keeps the library loaded while it lives.
class OVDoorsObject final : public ComObject<IDispatch> {
public:
    OVDoorsObject();

    // There is no type library: callers bind by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;

private:
    ~OVDoorsObject() override;

    OVDoors addin_;
};

}  // namespace torvik::win32
