// The add-in as the host calls it: every operation of the host's contract, always with the run's
// repository. On Linux the add-in is linked into the command line; on Windows it is the library,
// created through COM by its ProgID and called through IDispatch by name.
#pragma once

#include <cstdint>
#include <string>

#include "common/Variant.h"

namespace torvik::cli {

class AddinClient {
public:
    virtual ~AddinClient() = default;
    virtual std::string OV_Connect() = 0;
    virtual void OV_Disconnect() = 0;
    virtual Variant OV_OnPostInitialized() = 0;
    virtual Variant OV_GetMenuItems(std::string& menuLocation, const std::string& menuName) = 0;
    virtual void OV_MenuClick(const std::string& menuName, const std::string& itemName) = 0;
    virtual void OV_ShowHelp(const std::string& menuName, const std::string& itemName) = 0;
    virtual std::int32_t Vell_View(const std::string& packageGuid, const std::string& codeId) = 0;
    virtual std::int32_t Vell_Connect(std::int32_t& packageId, std::string& packageGuid) = 0;
    virtual Variant Vell_GetConnectedPackages() = 0;
    virtual Variant Vell_GetProperty(const std::string& packageGuid, const std::string& propertyName) = 0;
    virtual bool Vell_Disconnect(const std::string& packageGuid) = 0;
};

}  // namespace torvik::cli
