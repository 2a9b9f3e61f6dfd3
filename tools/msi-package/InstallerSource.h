// The Windows Installer package of the library, as WiX source for wixl: the library and its help
// file in one folder (the current user's, or the machine's with ALLUSERS=1), the COM class's
// registry values from the same table that the library's own registration writes, the host's
// add-in registration and the installation's settings.
#pragma once

#include <string>
#include <vector>

namespace torvik::installer {

struct PackageSettings {
    std::string architecture;  // "x64" or "x86"
    std::string version;       // "2.2.0"
    std::string library;       // the built Torvik.dll, relative to the folder wixl runs in
    std::string helpFile;      // the built OVDOORS.chm, likewise
    std::string supportAddress;
    std::string hostAddinKey;    // below the current user's or the machine's root
    std::string hostAddinValue;  // the value's name there; "" for the key's default value
};

std::string InstallerSource(const PackageSettings& settings);
// The SQL queries that mend what wixl writes differently from the source, one for each gap.
std::vector<std::string> InstallerFixups();

}  // namespace torvik::installer
