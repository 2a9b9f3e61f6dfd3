#include "sim/doors/win32/DoorsServer.h"

#include <string>

#include "platform/Error.h"
#include "platform/win32/com/UniqueHandle.h"

namespace torvik::sim::doors::win32 {

namespace {

constexpr const wchar_t* kProgId = L"Doors.Application";
constexpr const char* kSource = "Doors.Application";

std::wstring ClsidText() {
    // The braced text of a GUID takes 38 characters and a terminator, so 40 are enough.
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

// The results are ignored, so a key that is already gone does not stop the clean-up.
void RemoveKeys() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str());
}

}  // namespace

DoorsServer::DoorsServer(AutomationFactory factory) {
    SetKeyValue(kProgId, L"DOORS Application");
    SetKeyValue(std::wstring(kProgId) + L"\\CLSID", ClsidText());
    SetKeyValue(ClassKey(), L"DOORS Application");
    SetKeyValue(ClassKey() + L"\\ProgID", kProgId);
    try {
        // DOORS serves its objects from its own process; the add-in may ask for either context.
        class_.emplace(kDoorsApplicationClsid, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                       [factory = std::move(factory)] { return NewDoorsDispatch(factory()); }, kSource);
    } catch (const torvik::Error&) {
        RemoveKeys();
        throw;
    }
}

DoorsServer::~DoorsServer() {
    class_.reset();
    RemoveKeys();
}

}  // namespace torvik::sim::doors::win32
