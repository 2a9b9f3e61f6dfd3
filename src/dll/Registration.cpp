/*
 * Writes the class's registry values below Software\Classes and takes them away again, both driven
 * by the one table that ClassRegistryValues returns. Registering opens the root for the scope and
 * writes value by value; at the first failure it runs the same removal that unregistering uses.
 * Removal makes two passes, first over the values and then over the keys, and an entry that is
 * already missing counts as removed, so a half-written registration can be cleared too.
 */
#include "dll/Registration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dll/RegistryTable.h"
#include "platform/win32/LibraryModule.h"
#include "platform/win32/com/UniqueHandle.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

namespace {

LSTATUS OpenClassesRoot(RegistrationScope scope, UniqueKey& root) {
    return RegCreateKeyExW(scope == RegistrationScope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                           L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, root.Out(), nullptr);
}

std::wstring ValueData(const RegistryValue& value) {
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    return value.data == std::string_view(kLibraryPathMark) ? Widen(LibraryPath()) : Widen(value.data);
}

LSTATUS WriteValue(HKEY root, const RegistryValue& value) {
    UniqueKey key;
    LSTATUS status = RegCreateKeyExW(root, Widen(value.key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Out(), nullptr);
    if (status != ERROR_SUCCESS) return status;
    const std::wstring data = ValueData(value);
    // REG_SZ data is sized in bytes with its terminating null: "Apartment" has 9 characters, so (9
    // + 1) * 2 = 20 bytes.
    return RegSetValueExW(key.Get(), Widen(value.name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

bool IsMissing(LSTATUS status) { return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND; }

LSTATUS RemoveValue(HKEY root, const RegistryValue& value) {
    UniqueKey key;
    LSTATUS status = RegOpenKeyExW(root, Widen(value.key).c_str(), 0, KEY_SET_VALUE, key.Out());
    if (status == ERROR_SUCCESS) status = RegDeleteValueW(key.Get(), Widen(value.name).c_str());
    return IsMissing(status) ? ERROR_SUCCESS : status;
}

// Removes the key when nothing but what unregistering removed was in it.
LSTATUS RemoveKeyIfEmpty(HKEY root, const std::string& path) {
    const std::wstring name = Widen(path);
    DWORD subkeys = 0;
    DWORD values = 0;
    {
        // The query handle lives only in this block, so it is out of scope before the key is
        // deleted.
        UniqueKey key;
        LSTATUS status = RegOpenKeyExW(root, name.c_str(), 0, KEY_QUERY_VALUE, key.Out());
        if (IsMissing(status)) return ERROR_SUCCESS;
        if (status == ERROR_SUCCESS)
            status = RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                      nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) return status;
    }
    // A key that still holds something else stays, and that counts as success.
    if (subkeys != 0 || values != 0) return ERROR_SUCCESS;
    const LSTATUS status = RegDeleteKeyW(root, name.c_str());
    return IsMissing(status) ? ERROR_SUCCESS : status;
}

// The table's keys, each once, deepest first so that a key goes before its parent.
std::vector<std::string> KeysDeepestFirst() {
    std::vector<std::string> keys;
    for (const RegistryValue& value : ClassRegistryValues())
        if (std::find(keys.begin(), keys.end(), value.key) == keys.end()) keys.emplace_back(value.key);
    // Depth is the number of backslashes: "CLSID\{id}\InprocServer32" has 2 and goes before
    // "CLSID\{id}" with 1. The shared "CLSID" key is not in the table and so is never a candidate.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
    });
    return keys;
}

LSTATUS Unregister(HKEY root) {
    // A failure does not stop the removal: the rest is still tried, and the first error is the one
    // returned.
    LSTATUS first = ERROR_SUCCESS;
    for (const RegistryValue& value : ClassRegistryValues()) {
        const LSTATUS status = RemoveValue(root, value);
        if (first == ERROR_SUCCESS) first = status;
    }
    for (const std::string& key : KeysDeepestFirst()) {
        const LSTATUS status = RemoveKeyIfEmpty(root, key);
        if (first == ERROR_SUCCESS) first = status;
    }
    return first;
}

}  // namespace

HRESULT RegisterClassValues(RegistrationScope scope) {
    UniqueKey root;
    LSTATUS status = OpenClassesRoot(scope, root);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    for (const RegistryValue& value : ClassRegistryValues()) {
        status = WriteValue(root.Get(), value);
        if (status != ERROR_SUCCESS) {
            // The result of the removal is dropped, so the caller gets the error of the failed
            // write.
            Unregister(root.Get());
            return HRESULT_FROM_WIN32(status);
        }
    }
    return S_OK;
}

HRESULT UnregisterClassValues(RegistrationScope scope) {
    UniqueKey root;
    const LSTATUS status = OpenClassesRoot(scope, root);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    return HRESULT_FROM_WIN32(Unregister(root.Get()));
}

}  // namespace torvik::win32
