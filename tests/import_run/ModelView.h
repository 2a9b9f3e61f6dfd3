// The imported elements of a package and of its child packages, keyed by their "Object
// Identifier" and with parents named by identifier, so that two models built by different runs
// compare equal when an import left them in the same state, whatever ids the host gave out.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/host/HostModel.h"

namespace torvik::testing_import {

struct ImportedElement {
    std::string package;  // "linked package", or the name of the child package that holds it
    std::string name;
    std::string type;
    std::string parent;  // the parent's identifier; empty at the top of its package
    std::int64_t position = 0;
    std::map<std::string, std::string> fields;  // an unset field reads as the empty text, as the host gives it
    std::vector<std::string> taggedValues;      // "name=value|notes", sorted
};

struct ModelView {
    std::map<std::string, ImportedElement> elements;  // by identifier
    std::vector<std::string> unidentified;            // names of elements without an identifier
    std::vector<std::string> packages;                // the child packages' names
    std::string options;                              // the link options text

    // The view with every empty tagged value left out: a missing and an empty tagged value
    // count as the same value when the import compares them.
    ModelView WithoutEmptyTaggedValues() const {
        ModelView view = *this;
        for (auto& [identifier, e] : view.elements)
            std::erase_if(e.taggedValues, [](const std::string& tv) { return tv.ends_with("=|"); });
        return view;
    }

    // One line per element, in identifier order: a readable difference when two views differ.
    std::string Text() const {
        std::string text = "options " + nlohmann::json(options).dump() + "\n";
        for (const std::string& package : packages) text += "package " + package + "\n";
        for (const std::string& name : unidentified) text += "unidentified " + name + "\n";
        for (const auto& [identifier, e] : elements) {
            text += identifier + " in " + e.package + " name " + nlohmann::json(e.name).dump() + " type " + e.type +
                    " parent " + (e.parent.empty() ? "-" : e.parent) + " position " + std::to_string(e.position);
            for (const auto& [field, value] : e.fields)
                if (!value.empty()) text += " " + field + "=" + nlohmann::json(value).dump();
            for (const std::string& tv : e.taggedValues) text += " [" + tv + "]";
            text += "\n";
        }
        return text;
    }
};

inline std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : ""; }

inline ModelView ReadModelView(sim::HostModel& model, std::int32_t packageId) {
    const nlohmann::json dump = nlohmann::json::parse(model.DumpJson(packageId));
    ModelView view;
    std::map<std::int64_t, std::string> identifierOf;  // element id -> identifier
    for (const nlohmann::json& package : dump["packages"])
        for (const nlohmann::json& element : package["elements"])
            for (const nlohmann::json& tv : element["taggedValues"])
                if (tv["name"] == "Object Identifier") identifierOf[element["id"].get<std::int64_t>()] = TextOf(tv["value"]);

    for (const nlohmann::json& package : dump["packages"]) {
        const bool linked = package["id"].get<std::int64_t>() == packageId;
        const std::string packageName = linked ? "linked package" : package["name"].get<std::string>();
        if (linked) {
            for (const nlohmann::json& tv : package["taggedValues"])
                if (tv["name"] == "DoorsConnection") view.options = TextOf(tv["notes"]);
        } else {
            view.packages.push_back(packageName);
        }
        for (const nlohmann::json& element : package["elements"]) {
            const std::int64_t id = element["id"].get<std::int64_t>();
            const auto identifier = identifierOf.find(id);
            if (identifier == identifierOf.end()) {
                view.unidentified.push_back(TextOf(element["name"]));
                continue;
            }
            ImportedElement e;
            e.package = packageName;
            e.name = TextOf(element["name"]);
            e.type = element["type"].get<std::string>();
            const std::int64_t parent = element["parent"].get<std::int64_t>();
            if (parent != 0)
                e.parent = identifierOf.count(parent) ? identifierOf[parent] : "(element without identifier)";
            e.position = element["position"].get<std::int64_t>();
            for (const auto& [field, value] : element["fields"].items()) e.fields[field] = TextOf(value);
            for (const nlohmann::json& tv : element["taggedValues"])
                e.taggedValues.push_back(TextOf(tv["name"]) + "=" + TextOf(tv["value"]) + "|" + TextOf(tv["notes"]));
            std::sort(e.taggedValues.begin(), e.taggedValues.end());
            std::string key = identifier->second;
            while (view.elements.count(key)) key += " (again)";  // an identifier held twice shows as such
            view.elements[key] = std::move(e);
        }
    }
    std::sort(view.unidentified.begin(), view.unidentified.end());
    return view;
}

}  // namespace torvik::testing_import
