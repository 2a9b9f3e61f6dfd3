// The class factory of OVDoors.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "platform/win32/com/ComObject.h"

namespace torvik::win32 {

// A static object, never freed; the references that clients hold keep the library loaded, as
// the objects it made and the locks do.
class ClassFactory final : public ComObject<IClassFactory> {
public:
    ClassFactory() : ComObject(0) {}

    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    void LastReleased() override {}
};

// The id of the one class; CLSID_NULL only if the table's text were malformed.
const CLSID& OVDoorsClassId();

}  // namespace torvik::win32
