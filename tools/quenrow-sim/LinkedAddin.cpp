/*
 * Hands the calls of the add-in interface to an OVDoors object held in the same process. The
 * repository given at creation goes along with the calls that take one. Reference arguments are
 * passed straight on, so what the add-in writes into them reaches the caller directly, and so does
 * an exception it throws.
 */
#include "LinkedAddin.h"

#include "addin/OVDoors.h"

namespace torvik::cli {
namespace {

class LinkedAddin : public AddinClient {
public:
    explicit LinkedAddin(host::Repository& repository) : repository_(repository) {}

    std::string OV_Connect() override { return addin_.OV_Connect(repository_); }
    void OV_Disconnect() override { addin_.OV_Disconnect(); }
    Variant OV_OnPostInitialized() override { return addin_.OV_OnPostInitialized(repository_); }
    Variant OV_GetMenuItems(std::string& menuLocation, const std::string& menuName) override {
        return addin_.OV_GetMenuItems(repository_, menuLocation, menuName);
    }
    void OV_MenuClick(const std::string& menuName, const std::string& itemName) override {
        addin_.OV_MenuClick(repository_, menuName, itemName);
    }
    void OV_ShowHelp(const std::string& menuName, const std::string& itemName) override {
        addin_.OV_ShowHelp(menuName, itemName);
    }
    std::int32_t Vell_View(const std::string& packageGuid, const std::string& codeId) override {
        return addin_.Vell_View(repository_, packageGuid, codeId);
    }
    std::int32_t Vell_Connect(std::int32_t& packageId, std::string& packageGuid) override {
        return addin_.Vell_Connect(repository_, packageId, packageGuid);
    }
    Variant Vell_GetConnectedPackages() override { return addin_.Vell_GetConnectedPackages(repository_); }
    Variant Vell_GetProperty(const std::string& packageGuid, const std::string& propertyName) override {
        return addin_.Vell_GetProperty(repository_, packageGuid, propertyName);
    }
    bool Vell_Disconnect(const std::string& packageGuid) override {
        return addin_.Vell_Disconnect(repository_, packageGuid);
    }

private:
    // Borrowed, not owned: the repository has to outlive this object. Session keeps to this by
    // declaring its add-in after its model, so that the add-in is destroyed first.
    host::Repository& repository_;
    OVDoors addin_;
};

}  // namespace

// The caller owns the returned client, but the repository stays with whoever passed it in.
std::unique_ptr<AddinClient> NewLinkedAddin(host::Repository& repository) {
    return std::make_unique<LinkedAddin>(repository);
}

}  // namespace torvik::cli
