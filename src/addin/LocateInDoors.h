// Shows the DOORS object behind the selected element.
#pragma once

#include <string>

#include "options/MappingEntry.h"
#include "platform/Host.h"

namespace torvik {

// Makes DOORS open the linked module (in the link's view, if one is set) at the object that
// the selected element was imported from, found by the element's "Absolute Number". Every
// failure ends the action silently.
void LocateInDoors(host::Repository& repository);
// The element's value for the entry's target: the tagged value named by the entry's
// attribute, or one of the ten element fields; the empty text for any other target.
std::string ReadTargetValue(host::Element& element, const MappingEntry& entry);

}  // namespace torvik
