// The IUnknown of the COM objects written here, in the library and in the stand-in world alike:
// the interfaces an object implements (IUnknown is answered by the first), a reference count,
// and deletion at the last Release. Each interface's id comes from __uuidof.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <atomic>

namespace torvik::win32 {

template <class First, class... Others>
class ComObject : public First, public Others... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(First)))
            *object = static_cast<First*>(this);
        else
            static_cast<void>((Answer<Others>(iid, object) || ...));
        if (*object == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) LastReleased();
        return left;
    }

protected:
    // The creator holds the first reference.
    ComObject() = default;
    // An object that starts with no reference (a static one).
    explicit ComObject(ULONG references) : references_(references) {}
    virtual ~ComObject() = default;
    // When the last reference has gone: the object deletes itself, unless it is static.
    virtual void LastReleased() { delete this; }

private:
    template <class Interface>
    bool Answer(REFIID iid, void** object) {
        if (!IsEqualIID(iid, __uuidof(Interface))) return false;
        *object = static_cast<Interface*>(this);
        return true;
    }

    std::atomic<ULONG> references_{1};
};

}  // namespace torvik::win32
