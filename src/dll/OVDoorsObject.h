// The OVDoors object that the host creates: the add-in class behind a hand-written IDispatch.
// Names are found in any letter case; every failure returns as an HRESULT, never as a C++
// exception into the host.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <atomic>

#include "addin/OVDoors.h"

namespace torvik::win32 {

class OVDoorsObject final : public IDispatch {
public:
    OVDoorsObject();
    OVDoorsObject(const OVDoorsObject&) = delete;
    OVDoorsObject& operator=(const OVDoorsObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // There is no type library: callers bind by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;

private:
    ~OVDoorsObject();

    std::atomic<ULONG> references_{1};
    OVDoors addin_;
};

}  // namespace torvik::win32
