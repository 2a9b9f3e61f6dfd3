// The add-in class that the host creates once and calls on its user-interface thread: start-up
// and shut-down, the "-DOORS" menu and its actions, and the host's link operations. Between
// calls it keeps only its context: the desktop, the DOORS object and the help file.
#pragma once

#include <cstdint>
#include <string>

#include "common/Variant.h"
#include "doors/AddinContext.h"
#include "platform/Host.h"

namespace torvik {

// The host builds from which the add-in works, and the kind it then answers.
inline constexpr std::int32_t kMinimumHostBuild = 827;
inline constexpr const char kAddinKind[] = "Vell";

class OVDoors {
public:
    // On the process's desktop; the help file of the menu and of every dialog is OVDOORS.chm
    // beside the add-in library.
    OVDoors();
    OVDoors(const OVDoors&) = delete;
    OVDoors& operator=(const OVDoors&) = delete;

    // "Vell" for a host build of 827 or later; otherwise msg::kHostTooOld and the empty text.
    std::string OV_Connect(host::Repository& repository);
    // Drops the DOORS automation object.
    void OV_Disconnect();
    // Opens the output tab and greets there; answers the empty variant.
    Variant OV_OnPostInitialized(host::Repository& repository);
    // The submenu's name for an empty MenuName, its items for that name; msg::kInvalidMenu and
    // the empty text for any other. MenuLocation is ignored.
    Variant OV_GetMenuItems(host::Repository& repository, std::string& menuLocation, std::string menuName);
    // Runs the action of the item whose text matches ItemName exactly; MenuName is ignored.
    void OV_MenuClick(host::Repository& repository, std::string menuName, std::string itemName);
    // Does nothing: help is the menu's "&Help" item.
    void OV_ShowHelp(std::string menuName, std::string itemName);

    // The host's link operations.
    std::int32_t Vell_View(host::Repository& repository, std::string packageGuid, std::string codeId);
    std::int32_t Vell_Connect(host::Repository& repository, std::int32_t& packageId, std::string& packageGuid);
    Variant Vell_GetConnectedPackages(host::Repository& repository);
    // "HiddenMenus": 7; "IconID": the library's icon 101; anything else (case-sensitive): empty.
    Variant Vell_GetProperty(host::Repository& repository, std::string packageGuid, std::string propertyName);
    bool Vell_Disconnect(host::Repository& repository, std::string packageGuid);

    AddinContext& Context() { return context_; }

private:
    AddinContext context_;
};

// The help file path: the library folder, a separator unless it ends in one, "OVDOORS.chm".
std::string HelpFilePath(const std::string& libraryFolder);
// The icon reference: the library folder, the separator and "Torvik.dll" unless the folder
// text already ends in ".dll" (any letter case), then "#101".
std::string IconReference(const std::string& libraryFolder);

}  // namespace torvik
