// The library's COM entry points (Torvik.def names them).
#include <windows.h>
#include <objbase.h>

#include <cwchar>

#include "platform/win32/server/ClassFactory.h"
#include "platform/win32/server/Registration.h"
#include "platform/win32/server/ServerLocks.h"

using torvik::win32::RegistrationScope;

extern "C" {

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    // The one factory lives as long as the library, which is why it can do without real reference
    // counting.
    static torvik::win32::ClassFactory factory;
    if (!object) return E_POINTER;
    *object = nullptr;
    // Checked after the output is cleared, so a caller asking for another class gets a null
    // pointer with the error.
    if (classId != torvik::win32::OVDoorsClassId()) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

// S_FALSE tells COM to keep the library loaded. Living OVDoorsObject instances and LockServer
// calls both take part in the count behind this.
HRESULT STDAPICALLTYPE DllCanUnloadNow() { return torvik::win32::ServerInUse() ? S_FALSE : S_OK; }

HRESULT STDAPICALLTYPE DllRegisterServer() {
    return torvik::win32::RegisterClassValues(RegistrationScope::Machine);
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return torvik::win32::UnregisterClassValues(RegistrationScope::Machine);
}

// regsvr32 /n /i:user registers for the current user alone; /i without "user" for the machine.
HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine) {
    RegistrationScope scope = RegistrationScope::Machine;
    // A null or empty command line keeps the machine scope.
    if (commandLine && *commandLine) {
        // Case does not matter, so "USER" is accepted; any other text is refused before a registry
        // value is touched.
        if (_wcsicmp(commandLine, L"user") != 0) return E_INVALIDARG;
        scope = RegistrationScope::User;
    }
    return install ? torvik::win32::RegisterClassValues(scope) : torvik::win32::UnregisterClassValues(scope);
}

}  // extern "C"
