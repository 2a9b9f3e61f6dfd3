/*
 * Hands out a reference-counted type description whose attributes carry the given GUID and the
 * dispatch kind, with all other attribute fields zero.
 */
#include "support/FakeTypeInfo.h"

namespace torvik::win32::testing {

Microsoft::WRL::ComPtr<ITypeInfo> FakeTypeInfo::Make(const GUID& type) {
    Microsoft::WRL::ComPtr<ITypeInfo> info;
    // Attach takes over the initial reference, so the returned pointer is the sole owner.
    info.Attach(new FakeTypeInfo(type));
    return info;
}

HRESULT STDMETHODCALLTYPE FakeTypeInfo::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_ITypeInfo) {
        *object = static_cast<ITypeInfo*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FakeTypeInfo::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE FakeTypeInfo::GetTypeAttr(TYPEATTR** attributes) {
    *attributes = new TYPEATTR{};
    (*attributes)->guid = type_;
    (*attributes)->typekind = TKIND_DISPATCH;
    // The caller owns the structure until it passes it to ReleaseTypeAttr, which deletes it.
    return S_OK;
}

}  // namespace torvik::win32::testing
