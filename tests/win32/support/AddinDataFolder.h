// The folder in which the add-in keeps its link files: below the user's roaming application
// data, as on the host's machine.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <stdexcept>

namespace torvik::win32::testing {

inline std::filesystem::path AddinDataFolder() {
    wchar_t appData[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK)
        throw std::runtime_error("no application-data folder");
    return std::filesystem::path(appData) / L"Brackwater" / L"VellDOORS";
}

}  // namespace torvik::win32::testing
