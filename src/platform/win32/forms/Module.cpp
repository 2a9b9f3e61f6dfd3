/*
 * Finds the handle of the module that contains this code by looking up a function's own address,
 * without adding a reference.
 */
#include "platform/win32/forms/Module.h"

namespace torvik::win32::forms {

HINSTANCE ModuleInstance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
    return module;
}

}  // namespace torvik::win32::forms
