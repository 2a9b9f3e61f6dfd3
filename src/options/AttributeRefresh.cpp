#include <filesystem>
#include <set>
#include <system_error>

#include "common/AsciiCase.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "common/Utilities.h"
#include "doors/DoorsApp.h"
#include "doors/DoorsConnection.h"
#include "doors/ScriptParameter.h"
#include "options/MappingLine.h"
#include "options/Options.h"

namespace torvik {
namespace {

// Module name, "1" for the attribute list alone, no view.
constexpr std::string_view kAttributesOnlyParameters = "~1~~";
constexpr std::string_view kErrorAnswer = "ERROR";
constexpr char kModuleElement[] = "DoorsModule";

// The script's failure answers start with "Error: "; any case of the word counts.
bool IsErrorAnswer(const std::string& result) {
    return EqualsNoCase(std::string_view(result).substr(0, kErrorAnswer.size()), kErrorAnswer);
}

void ReportFailure(const std::string& text) { ShowMessage(text, platform::MsgIcon::Critical); }

}  // namespace

bool Options::RefreshDoorsAttributes(AddinContext& context, const std::string& modulePath, bool reloadDefaults) {
    if (!ConnectDoors(context)) return false;
    const std::string result =
        RunDxl(context, dxl::kExportModule, EscapeScriptField(modulePath) + std::string(kAttributesOnlyParameters));
    if (IsErrorAnswer(result)) {
        ReportFailure(result);
        return false;
    }

    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    if (!document->Load(result)) {
        const std::string reason = document->ParseError().reason;
        ReportFailure(reason.empty() ? result : reason);
        return false;
    }
    // Only a file that is the export asked for is deleted: the answer names the file to remove.
    platform::XmlNodePtr root = document->DocumentElement();
    if (root && root->Name() == kModuleElement) {
        std::error_code ignored;
        std::filesystem::remove(PathFromText(result), ignored);
    }
    if (!RefreshDoorsAttributesFromXML(*document, reloadDefaults)) {
        ReportFailure(result);
        return false;
    }
    return true;
}

// False, with the list unchanged, for a document that holds no attribute list. Only Attr is
// compared with the module's names, and the fixed rules are never compared. A name that no
// mapping line can carry stays out of the list, and Notice hears of it with the name as DOORS
// gives it.
bool Options::RefreshDoorsAttributesFromXML(platform::XmlDocument& d, bool reloadDefaults) {
    platform::XmlNodePtr attributes = d.SelectSingleNode("DoorsModule/Attributes");
    if (!attributes) return false;
    if (reloadDefaults) LoadDefault(package_);

    std::set<std::string> moduleNames;
    for (const platform::XmlNodePtr& child : attributes->ChildElements()) {
        std::optional<std::string> name = child->GetAttribute("Name");
        if (!name) continue;
        if (!CanCarryAttributeName(*name)) {
            if (Notice) Notice(ResFormat(msg::kAttributeLeftOut, {*name}));
        } else {
            AddAttribute(*name);
        }
        if (child->Name() == "Attribute") moduleNames.insert(*name);
    }

    std::vector<std::string> vanished;
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const MappingEntry& entry = At(index);
        if (moduleNames.contains(entry.Attr)) continue;
        vanished.push_back(entry.Attr);
        // Its values stop arriving with the rule: the user hears which rule went.
        if (Notice && !entry.Target.empty()) Notice(ResFormat(msg::kRuleDropped, {FormatMapping(entry)}));
    }
    for (const std::string& name : vanished) RemoveAttribute(name);
    return true;
}

}  // namespace torvik
