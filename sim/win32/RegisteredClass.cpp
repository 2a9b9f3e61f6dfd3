#include "sim/win32/RegisteredClass.h"

#include "platform/Error.h"
#include "platform/win32/com/ComObject.h"

namespace torvik::sim::win32 {

namespace {

class ClassFactory : public torvik::win32::ComObject<IClassFactory> {
public:
    explicit ClassFactory(RegisteredClass::Maker make) : make_(std::move(make)) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        try {
            IDispatch* created = make_();
            const HRESULT result = created->QueryInterface(iid, object);
            created->Release();
            return result;
        } catch (const torvik::Error& error) {
            return static_cast<HRESULT>(error.Number());
        } catch (const std::exception&) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    RegisteredClass::Maker make_;
};

}  // namespace

RegisteredClass::RegisteredClass(const CLSID& classId, DWORD contexts, Maker make, const std::string& className) {
    auto* factory = new ClassFactory(std::move(make));
    const HRESULT result = CoRegisterClassObject(classId, factory, contexts, REGCLS_MULTIPLEUSE, &cookie_);
    factory->Release();
    if (FAILED(result))
        throw torvik::Error(static_cast<std::uint32_t>(result), className, "Cannot register the class " + className);
}

RegisteredClass::~RegisteredClass() { CoRevokeClassObject(cookie_); }

}  // namespace torvik::sim::win32
