// Small module exports written the way the export script writes them: the twelve fixed
// attributes (IDs 0 to 11), any user attributes from ID 12 on, then one Object per record
// with an element for each value.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace torvik::testing_import {

// Attribute IDs of the fixed part of the list.
inline constexpr int kAbsoluteNumber = 0;
inline constexpr int kObjectIdentifier = 1;
inline constexpr int kObjectNumber = 2;
inline constexpr int kObjectLevel = 3;
inline constexpr int kObjectText = 4;
inline constexpr int kObjectHeading = 9;
inline constexpr int kObjectParent = 10;

struct ExportObject {
    std::string identifier;
    std::string parent = {};  // no a10 element when empty
    std::vector<std::pair<int, std::string>> values = {};  // further attribute IDs and texts, raw
};

inline std::string AttributesXml(const std::vector<std::string>& userAttributes) {
    static const char* const kFixed[] = {"Absolute Number", "Object Identifier", "Object Number", "Object Level",
                                         "Object Text",     "Object Short Text", "Created By",    "Created On",
                                         "Last Modified On", "Object Heading",   "Object Parent",
                                         "Object Text (Formatted)"};
    std::vector<std::string> names(std::begin(kFixed), std::end(kFixed));
    names.insert(names.end(), userAttributes.begin(), userAttributes.end());
    std::string xml = "<Attributes>";
    for (std::size_t id = 0; id < names.size(); ++id)
        xml += "<Attribute Name=\"" + names[id] + "\" ID=\"" + std::to_string(id) + "\"/>";
    return xml + "</Attributes>";
}

inline std::string Value(int id, const std::string& text) {
    const std::string name = "a" + std::to_string(id);
    return "<" + name + ">" + text + "</" + name + ">";
}

inline std::string ObjectXml(std::size_t absoluteNumber, const ExportObject& object) {
    std::string xml = "<Object>" + Value(kAbsoluteNumber, std::to_string(absoluteNumber));
    if (!object.identifier.empty()) xml += Value(kObjectIdentifier, object.identifier);
    if (!object.parent.empty()) xml += Value(kObjectParent, object.parent);
    for (const auto& [id, text] : object.values) xml += Value(id, text);
    return xml + "</Object>";
}

inline std::string ExportXml(const std::vector<ExportObject>& objects,
                             const std::vector<std::string>& userAttributes = {}) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DoorsModule>" + AttributesXml(userAttributes) +
                      "<Objects>";
    for (std::size_t i = 0; i < objects.size(); ++i) xml += ObjectXml(i + 1, objects[i]);
    return xml + "</Objects></DoorsModule>\n";
}

}  // namespace torvik::testing_import
