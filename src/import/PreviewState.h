// What a preview changed, kept by the preview repository and shared by every object it hands
// out, so that two objects for the same element always agree.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Host.h"

namespace torvik::preview {

struct TaggedValueChange {
    std::optional<std::string> value;
    std::optional<std::string> notes;
    bool created = false;  // made by the preview and saved
    bool deleted = false;
};

struct ElementChange {
    bool created = false;  // made by the preview; the fields below then hold all it has
    std::string type;
    std::optional<std::int32_t> packageId, parentId, position;
    std::map<host::ElementField, std::string> fields;
    std::map<std::string, TaggedValueChange> taggedValues;  // by name
    std::vector<std::string> createdTaggedValues;           // names, in the order they were saved
};

struct CreatedPackage {
    std::string name;
    std::int32_t parentId = 0;
    std::int32_t elementId = 0;  // the element that represents it
    bool saved = false;          // it joins its parent's packages with its first save
};

class State {
public:
    explicit State(host::Repository& host) : model(host) {}
    std::int32_t NextId() { return nextId_--; }

    host::Repository& model;
    std::unordered_map<std::int32_t, ElementChange> elements;   // by element id
    std::unordered_map<std::int32_t, CreatedPackage> packages;  // by package id
    // The elements the preview created, by package id, in the order they were saved.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> createdElements;

private:
    std::int32_t nextId_ = -1;
};

}  // namespace torvik::preview
