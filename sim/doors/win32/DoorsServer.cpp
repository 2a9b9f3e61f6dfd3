#include "sim/doors/win32/DoorsServer.h"

#include <string>

#include "platform/Error.h"
#include "platform/win32/com/ComObject.h"
#include "platform/win32/com/UniqueHandle.h"

namespace torvik::sim::doors::win32 {

namespace {

constexpr const wchar_t* kProgId = L"Doors.Application";
constexpr const char* kSource = "Doors.Application";

std::wstring ClsidText() {
    wchar_t text[40] = {};
    StringFromGUID2(kDoorsApplicationClsid, text, 40);
    return text;
}

std::wstring ClassKey() { return L"CLSID\\" + ClsidText(); }

void SetKeyValue(const std::wstring& key, const std::wstring& value) {
    torvik::win32::UniqueKey handle;
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, handle.Out(),
                                     nullptr);
    if (status == ERROR_SUCCESS)
        status = RegSetValueExW(handle.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS)
        throw torvik::Error(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(static_cast<DWORD>(status))), kSource,
                            "Cannot register the class Doors.Application");
}

void RemoveKeys() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str());
}

class ClassFactory : public torvik::win32::ComObject<IClassFactory> {
public:
    explicit ClassFactory(AutomationFactory factory) : factory_(std::move(factory)) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        try {
            IDispatch* created = NewDoorsDispatch(factory_());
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
    AutomationFactory factory_;
};

}  // namespace

DoorsServer::DoorsServer(AutomationFactory factory) {
    SetKeyValue(kProgId, L"DOORS Application");
    SetKeyValue(std::wstring(kProgId) + L"\\CLSID", ClsidText());
    SetKeyValue(ClassKey(), L"DOORS Application");
    SetKeyValue(ClassKey() + L"\\ProgID", kProgId);
    auto* classFactory = new ClassFactory(std::move(factory));
    // DOORS serves its objects from its own process; the add-in may ask for either context.
    const HRESULT result = CoRegisterClassObject(kDoorsApplicationClsid, classFactory,
                                                 CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                                 &cookie_);
    classFactory->Release();
    if (FAILED(result)) {
        RemoveKeys();
        throw torvik::Error(static_cast<std::uint32_t>(result), kSource, "Cannot register the class Doors.Application");
    }
}

DoorsServer::~DoorsServer() {
    CoRevokeClassObject(cookie_);
    RemoveKeys();
}

}  // namespace torvik::sim::doors::win32
