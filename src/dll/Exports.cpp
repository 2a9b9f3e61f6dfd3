// The library's COM entry points (Torvik.def names them).
#include <windows.h>
#include <objbase.h>

#include <cwchar>
#include <new>

#include "dll/ClassFactory.h"
#include "dll/Registration.h"
#include "dll/ServerLocks.h"

using torvik::win32::RegistrationScope;

namespace {

// Registration runs in regsvr32 or an installer: nothing may escape into them as an exception.
template <class Step>
HRESULT Guarded(Step step) noexcept {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT Register(RegistrationScope scope) noexcept {
    return Guarded([scope] { return torvik::win32::RegisterClassValues(scope); });
}

HRESULT Unregister(RegistrationScope scope) noexcept {
    return Guarded([scope] { return torvik::win32::UnregisterClassValues(scope); });
}

}  // namespace

extern "C" {

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    static torvik::win32::ClassFactory factory;
    if (!object) return E_POINTER;
    *object = nullptr;
    if (classId != torvik::win32::OVDoorsClassId()) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() { return torvik::win32::ServerInUse() ? S_FALSE : S_OK; }

HRESULT STDAPICALLTYPE DllRegisterServer() { return Register(RegistrationScope::Machine); }

HRESULT STDAPICALLTYPE DllUnregisterServer() { return Unregister(RegistrationScope::Machine); }

// regsvr32 /n /i:user registers for the current user alone; /i without "user" for the machine.
HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine) {
    RegistrationScope scope = RegistrationScope::Machine;
    if (commandLine && *commandLine) {
        if (_wcsicmp(commandLine, L"user") != 0) return E_INVALIDARG;
        scope = RegistrationScope::User;
    }
    return install ? Register(scope) : Unregister(scope);
}

}  // extern "C"
