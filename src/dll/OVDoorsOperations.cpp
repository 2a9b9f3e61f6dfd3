#include "dll/OVDoorsOperations.h"

#include "platform/win32/com/TextList.h"

namespace torvik::win32 {

namespace {

// The host reads a list as it gets one from an automation library written for it: a Variant
// holding an array of texts (VT_ARRAY|VT_BSTR) whose first item has the index 1. Script
// engines that read only arrays of variants are not the host.
constexpr LONG kListLowerBound = 1;

struct ToVariant {
    VariantValue operator()(std::monostate) const { return VariantValue(); }
    VariantValue operator()(const std::string& text) const { return VariantValue(text); }
    VariantValue operator()(const std::vector<std::string>& texts) const { return MakeTextList(texts, kListLowerBound); }
    VariantValue operator()(std::int32_t number) const { return VariantValue(number); }
};

VariantValue Answer(const Variant& value) { return std::visit(ToVariant{}, value); }

constexpr Operation kOperations[] = {
    {"OV_Connect", 1,
     [](OVDoors& addin, DispatchArguments& arguments) {
         return VariantValue(addin.OV_Connect(*arguments.Repository(0)));
     }},
    {"OV_Disconnect", 0,
     [](OVDoors& addin, DispatchArguments&) {
         addin.OV_Disconnect();
         return VariantValue();
     }},
    {"OV_OnPostInitialized", 1,
     [](OVDoors& addin, DispatchArguments& arguments) {
         return Answer(addin.OV_OnPostInitialized(*arguments.Repository(0)));
     }},
    {"OV_GetMenuItems", 3,
     [](OVDoors& addin, DispatchArguments& arguments) {
         auto repository = arguments.Repository(0);
         std::string menuLocation = arguments.Text(1);
         std::string menuName = arguments.Text(2);
         VariantValue items = Answer(addin.OV_GetMenuItems(*repository, menuLocation, std::move(menuName)));
         arguments.WriteBack(1, menuLocation);
         return items;
     }},
    {"OV_MenuClick", 3,
     [](OVDoors& addin, DispatchArguments& arguments) {
         auto repository = arguments.Repository(0);
         std::string menuName = arguments.Text(1);
         std::string itemName = arguments.Text(2);
         addin.OV_MenuClick(*repository, std::move(menuName), std::move(itemName));
         return VariantValue();
     }},
    {"OV_ShowHelp", 2,
     [](OVDoors& addin, DispatchArguments& arguments) {
         std::string menuName = arguments.Text(0);
         std::string itemName = arguments.Text(1);
         addin.OV_ShowHelp(std::move(menuName), std::move(itemName));
         return VariantValue();
     }},
    {"Vell_View", 3,
     [](OVDoors& addin, DispatchArguments& arguments) {
         auto repository = arguments.Repository(0);
         std::string packageGuid = arguments.Text(1);
         std::string codeId = arguments.Text(2);
         return VariantValue(addin.Vell_View(*repository, std::move(packageGuid), std::move(codeId)));
     }},
    {"Vell_Connect", 3,
     [](OVDoors& addin, DispatchArguments& arguments) {
         auto repository = arguments.Repository(0);
         std::int32_t packageId = arguments.Int32(1);
         std::string packageGuid = arguments.Text(2);
         const std::int32_t linked = addin.Vell_Connect(*repository, packageId, packageGuid);
         arguments.WriteBack(1, packageId);
         arguments.WriteBack(2, packageGuid);
         return VariantValue(linked);
     }},
    {"Vell_GetConnectedPackages", 1,
     [](OVDoors& addin, DispatchArguments& arguments) {
         return Answer(addin.Vell_GetConnectedPackages(*arguments.Repository(0)));
     }},
    {"Vell_GetProperty", 3,
     [](OVDoors& addin, DispatchArguments& arguments) {
         auto repository = arguments.Repository(0);
         std::string packageGuid = arguments.Text(1);
         std::string propertyName = arguments.Text(2);
         return Answer(addin.Vell_GetProperty(*repository, std::move(packageGuid), std::move(propertyName)));
     }},
    {"Vell_Disconnect", 2,
     [](OVDoors& addin, DispatchArguments& arguments) {
         auto repository = arguments.Repository(0);
         std::string packageGuid = arguments.Text(1);
         return VariantValue::Boolean(addin.Vell_Disconnect(*repository, std::move(packageGuid)));
     }},
};

}  // namespace

std::span<const Operation> OVDoorsOperations() { return kOperations; }

}  // namespace torvik::win32
