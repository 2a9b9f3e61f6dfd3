// The attributes every module has: the twelve the export lists first (IDs 0 to 11), and the
// text fields of an object that the world's files and tests set by attribute name.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sim/doors/Model.h"

namespace torvik::sim::doors {

inline constexpr std::array<std::string_view, 12> kFixedAttributes = {
    "Absolute Number",  "Object Identifier", "Object Number", "Object Level",
    "Object Text",      "Object Short Text", "Created By",    "Created On",
    "Last Modified On", "Object Heading",    "Object Parent", "Object Text (Formatted)"};

bool IsFixedAttribute(std::string_view name);
// The attribute's place in kFixedAttributes; kFixedAttributes.size() for any other name.
std::size_t FixedAttributeIndex(std::string_view name);

// The object's field that holds the attribute of that name ("Object Text", "Object Heading",
// "Object Short Text", "Created By", "Created On", "Last Modified On"); null for any other name.
std::string* TextField(DoorsObject& object, std::string_view name);

}  // namespace torvik::sim::doors
