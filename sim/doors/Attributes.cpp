/*
 * Matches names exactly, case included: a linear search finds the place among the fixed names, and
 * a chain of comparisons picks the object's own field, which the caller can then change in place.
 */
#include "sim/doors/Attributes.h"

namespace torvik::sim::doors {

bool IsFixedAttribute(std::string_view name) { return FixedAttributeIndex(name) < kFixedAttributes.size(); }

std::size_t FixedAttributeIndex(std::string_view name) {
    std::size_t index = 0;
    while (index < kFixedAttributes.size() && kFixedAttributes[index] != name) ++index;
    // A search without a match ends with 12, the size that IsFixedAttribute tests against.
    return index;
}

std::string* TextField(DoorsObject& object, std::string_view name) {
    if (name == "Object Text") return &object.text;
    if (name == "Object Heading") return &object.heading;
    if (name == "Object Short Text") return &object.shortText;
    if (name == "Created By") return &object.createdBy;
    if (name == "Created On") return &object.createdOn;
    if (name == "Last Modified On") return &object.lastModifiedOn;
    return nullptr;
}

}  // namespace torvik::sim::doors
