// Shows the DOORS object behind the selected element.
#pragma once

#include <string>

#include "doors/AddinContext.h"
#include "options/MappingEntry.h"
#include "platform/Host.h"

namespace torvik {

// Makes DOORS open the linked module (in the link's view, if one is set) at the object that
// the selected element was imported from, found by the element's "Absolute Number". Every
// failure ends the action silently.
void LocateInDoors(AddinContext& context, host::Repository& repository);

// What the selection lacks for DOORS to be asked, in the order Locate looks at it.
enum class LocateGap {
    kNone,             // DOORS is asked with the plan's parameter
    kNoPackage,        // no package is selected
    kNoLinkOptions,    // the selected package has no link options (an element of the Trash Can lies in one)
    kNoElement,        // the selection is not an element
    kNoModulePath,     // the package's link file is missing or damaged, or names no module
    kNoNumberRule,     // the link options read, but no rule maps "Absolute Number"
    kNoNumber,         // the element holds no value in the target of that rule
};
struct LocatePlan {
    LocateGap gap = LocateGap::kNone;
    std::string parameter;  // of the locate script, when gap is kNone
    std::string target;     // of the "Absolute Number" rule, once it is known
};
// Reads the selection, the link file and the link options as Locate does, without DOORS:
// the parameter it sends, or what it lacks. Host errors are passed on. Unusable stored
// options give way to the defaults, which map no "Absolute Number"; `tellUnusableOptions`
// says whether the user hears of them (msg::kInvalidOptions), as Locate lets them.
LocatePlan PlanLocate(host::Repository& repository, bool tellUnusableOptions);
// The element's value for the entry's target: the tagged value named by the entry's
// attribute, or one of the ten element fields; the empty text for any other target.
std::string ReadTargetValue(host::Element& element, const MappingEntry& entry);

}  // namespace torvik
