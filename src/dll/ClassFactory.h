// The class factory of OVDoors.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace torvik::win32 {

class ClassFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // a static object, never freed
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

// The id of the one class; CLSID_NULL only if the table's text were malformed.
const CLSID& OVDoorsClassId();

}  // namespace torvik::win32
