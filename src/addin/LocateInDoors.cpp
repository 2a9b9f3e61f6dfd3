/*
 * Turns the current selection into the parameter of the locate script and sends it to DOORS.
 * PlanLocate gathers the parts in a fixed order (package, link options, element, module path,
 * number rule, number) and stops at the first that is missing, with a LocateGap that names it.
 * LocateInDoors connects to DOORS first, then plans, and runs the script when the plan has no gap.
 */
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

// The link file's module path; a missing or damaged file gives nothing.
std::optional<std::string> ModulePath(host::Package& package) {
    const std::string path = LinkFilePath(package.Guid());
    // Empty text and nullopt both end as kNoModulePath in PlanLocate.
    if (path.empty()) return std::string();
    return ReadLinkFile(path);
}

LocatePlan Gap(LocateGap gap, std::string target = {}) { return {gap, {}, std::move(target)}; }

}  // namespace

LocatePlan PlanLocate(host::Repository& repository, bool tellUnusableOptions) {
    host::PackagePtr package = repository.SelectedPackage();
    if (!package) return Gap(LocateGap::kNoPackage);
    // A package without link options is not treated as linked here, even with a link file.
    const host::TaggedValuePtr stored = FindConnectionValue(package);
    if (!stored) return Gap(LocateGap::kNoLinkOptions);
    host::ElementPtr element;
    if (repository.SelectedItem(element) != host::kObjectTypeElement || !element) return Gap(LocateGap::kNoElement);

    const std::optional<std::string> modulePath = ModulePath(*package);
    if (!modulePath || modulePath->empty()) return Gap(LocateGap::kNoModulePath);

    // Checking the stored text before Load keeps the user from hearing of unusable options; the
    // gap is the one that the defaults would lead to as well.
    if (!tellUnusableOptions && !Options::IsValidText(stored->Notes())) return Gap(LocateGap::kNoNumberRule);
    Options options;
    if (!options.Load(package) || options.FindAttribute(kNumberAttribute) == 0) return Gap(LocateGap::kNoNumberRule);
    const MappingEntry rule = options.GetMapping(kNumberAttribute);
    if (rule.Target.empty()) return Gap(LocateGap::kNoNumberRule);
    const std::string number = ReadTargetValue(*element, rule);
    if (number.empty()) return Gap(LocateGap::kNoNumber, rule.Target);

    // Module path, number and view are joined by "~", each escaped on its own; a missing view is
    // sent as a bare "~". Where escaping changes nothing, "/P/Reqs", "12" and no view give
    // "/P/Reqs~12~~", and the view "Open" gives "/P/Reqs~12~Open".
    const std::string& view = options.RestrictToView;
    return {LocateGap::kNone,
            EscapeScriptField(*modulePath) + "~" + EscapeScriptField(number) + "~" +
                (view.empty() ? "~" : EscapeScriptField(view)),
            rule.Target};
}

void LocateInDoors(AddinContext& context, host::Repository& repository) {
    try {
        if (!ConnectDoors(context)) return;
        const LocatePlan plan = PlanLocate(repository, true);
        // The script's answer (empty, or an error text) is not shown: Locate stays silent.
        if (plan.gap == LocateGap::kNone) RunDxl(context, dxl::kLocateObject, plan.parameter);
    } catch (const Error&) {
        // Every failure ends the action without a message and without a change.
    }
}

// For a tagged value the entry's Attr is the tag's name; otherwise Target names an element field.
// A missing tag reads as empty, which PlanLocate reports as kNoNumber.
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
