/*
 * Finds the module this code is linked into by the address of one of its own functions, and asks
 * for that module's path.
 */
#include "platform/win32/LibraryModule.h"

#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

HMODULE LibraryModule() {
    HMODULE module = nullptr;
    // No reference is added, so callers must not free the handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&LibraryModule), &module);
    return module;
}

std::string LibraryPath() {
    // Paths may exceed MAX_PATH; grow until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(LibraryModule(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A cut-off path returns the full buffer size, so only a smaller length is complete.
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace torvik::win32
