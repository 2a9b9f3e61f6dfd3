#include "sim/doors/Attributes.h"

namespace torvik::sim::doors {

bool IsFixedAttribute(std::string_view name) {
    for (const std::string_view fixed : kFixedAttributes)
        if (name == fixed) return true;
    return false;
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
