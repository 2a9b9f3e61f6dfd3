// Writing and removing the class's registration (RegistryTable.h).
#pragma once

#include <windows.h>

namespace torvik::win32 {

enum class RegistrationScope { Machine, User };

// On a failure part-way, what was written is removed again.
HRESULT RegisterClassValues(RegistrationScope scope);
// Succeeds when nothing of the registration is left, also when there was none.
HRESULT UnregisterClassValues(RegistrationScope scope);

}  // namespace torvik::win32
