#include "dll/ClassFactory.h"

#include <new>

#include "dll/OVDoorsObject.h"
#include "dll/RegistryTable.h"
#include "dll/ServerLocks.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

const CLSID& OVDoorsClassId() {
    static const CLSID id = [] {
        CLSID parsed = CLSID_NULL;
        CLSIDFromString(Widen(kClassIdText).c_str(), &parsed);
        return parsed;
    }();
    return id;
}

ULONG STDMETHODCALLTYPE ClassFactory::AddRef() {
    ServerAddRef();
    return ComObject::AddRef();
}

ULONG STDMETHODCALLTYPE ClassFactory::Release() {
    ServerRelease();
    return ComObject::Release();
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
        auto* created = new OVDoorsObject();
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release();
        return result;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
    if (lock)
        ServerAddRef();
    else
        ServerRelease();
    return S_OK;
}

}  // namespace torvik::win32
