#include "addin/LocateInDoors.h"

#include <optional>

#include "common/ScriptIds.h"
#include "common/Utilities.h"
#include "doors/DoorsApp.h"
#include "doors/DoorsConnection.h"
#include "doors/ScriptParameter.h"
#include "options/MappingLine.h"
#include "options/Options.h"
#include "options/StoredOptions.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kNumberAttribute[] = "Absolute Number";

// The link file's module path; a missing or damaged file ends the action (nullopt).
std::optional<std::string> ModulePath(host::Package& package) {
    const std::string path = LinkFilePath(package.Guid());
    if (path.empty()) return std::string();
    return ReadLinkFile(path);
}

void Locate(host::Repository& repository) {
    if (!ConnectDoors()) return;
    host::PackagePtr package = repository.SelectedPackage();
    if (!package) return;
    // A package without link options is not treated as linked here, even with a link file.
    if (!FindConnectionValue(package)) return;
    host::ElementPtr element;
    if (repository.SelectedItem(element) != host::kObjectTypeElement || !element) return;

    const std::optional<std::string> modulePath = ModulePath(*package);
    if (!modulePath) return;

    std::string view;
    std::string number;
    Options options;
    if (options.Load(package)) {
        view = options.RestrictToView;
        number = ReadTargetValue(*element, options.GetMapping(kNumberAttribute));
    }
    view = view.empty() ? "~" : EscapeScriptField(view);
    // The script's answer (empty, or an error text) is not shown: Locate stays silent.
    if (!modulePath->empty() && !number.empty())
        RunDxl(dxl::kLocateObject, EscapeScriptField(*modulePath) + "~" + EscapeScriptField(number) + "~" + view);
}

}  // namespace

void LocateInDoors(host::Repository& repository) {
    try {
        Locate(repository);
    } catch (const Error&) {
        // Every failure ends the action without a message and without a change.
    }
}

std::string ReadTargetValue(host::Element& element, const MappingEntry& entry) {
    if (entry.Target == kTaggedValueTarget) {
        host::TaggedValuePtr taggedValue = element.TaggedValues()->GetByName(entry.Attr);
        return taggedValue ? taggedValue->Value() : std::string();
    }
    if (const std::optional<host::ElementField> field = host::ElementFieldFromName(entry.Target))
        return element.Get(*field);
    return {};
}

}  // namespace torvik
