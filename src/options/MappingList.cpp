/*
 * Stores the mapping rules in one vector and hands out positions in it as their addresses. Lookups
 * go by attribute name and answer with a position; positions that callers pass in are
 * range-checked before use. New lines go in through AddMappings. Removing, unmapping and sorting
 * move entries, so a position holds good only until the next change.
 */
#include <algorithm>
#include <iterator>

#include "common/Errors.h"
#include "options/MappingLine.h"
#include "options/Options.h"
#include "platform/Error.h"

namespace torvik {
namespace {

// Load and LoadDefault add these right after cutting the list back to position 0. Their number has
// to stay kFirstAttributeIndex - 1, or the attribute entries start at the wrong position.
constexpr const char* kFixedMappings[] = {
    "Object Identifier --> (Tagged Value)",
    "Object Level --> (Calculated) Level",
    "Object Parent --> (Calculated) Parent",
    "Field Position --> (Calculated) Position",
};

}  // namespace

// Position 0 is a placeholder, so that FindAttribute can answer 0 for "not found".
Options::Options() : mappings_(1) {}

int Options::LastIndex() const { return static_cast<int>(mappings_.size()) - 1; }

void Options::RequireIndex(int index, int lowest) const {
    if (index < lowest || index > LastIndex())
        throw Error(kErrSubscript, kErrorSource,
                    "Mapping position " + std::to_string(index) + " is outside the list (" +
                        std::to_string(lowest) + " to " + std::to_string(LastIndex()) + ")");
}

const MappingEntry& Options::At(int index) const {
    RequireIndex(index, 0);
    return mappings_[static_cast<std::size_t>(index)];
}

std::string Options::GetAttributeName(int index) const { return At(index).Attr; }
std::string Options::GetOVTarget(int index) const { return At(index).Target; }

int Options::FindAttribute(const std::string& name) const {
    if (name.empty()) return 0;  // names no attribute; would otherwise match every plain entry's ExtraAttr
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const MappingEntry& entry = mappings_[static_cast<std::size_t>(index)];
        if (entry.Attr == name || entry.ExtraAttr == name) return index;
    }
    return 0;
}

MappingEntry Options::GetMapping(const std::string& name) const {
    const int index = FindAttribute(name);
    if (index == 0) throw Error(kErrAttributeNotFound, kErrorSource, "Can't find attribute");
    return At(index);
}

void Options::AddMapping(const std::string& mapping) { AddMappings({mapping}); }

void Options::RemoveIndex(int index) {
    RequireIndex(index, 1);
    mappings_.erase(mappings_.begin() + index);
}

// The entry leaves its position first, so that it goes even when its Attr is empty; then its
// attributes come back unmapped.
void Options::UnmapEntry(int index) {
    RequireIndex(index, kFirstAttributeIndex);
    // A copy, because RemoveIndex erases the element that a reference would point to.
    const MappingEntry entry = mappings_[static_cast<std::size_t>(index)];
    RemoveIndex(index);
    AddMapping(entry.Attr);
    if (!entry.ExtraAttr.empty()) AddMapping(entry.ExtraAttr);
}

void Options::UnmapIndex(int index) {
    UnmapEntry(index);
    SortMappings();
}

bool Options::AddAttribute(const std::string& name) {
    if (!CanCarryAttributeName(name) || FindAttribute(name) != 0) return false;
    const int last = LastIndex();
    AddMapping(name);
    // AddMapping returns nothing, so the growth of the list tells whether the name went in.
    return LastIndex() > last;
}

void Options::RemoveAttribute(const std::string& name) {
    int index = FindAttribute(name);
    if (index == 0) return;
    if (!mappings_[static_cast<std::size_t>(index)].Target.empty()) {
        UnmapIndex(index);
        // Unmapping moved the entries, so the name is looked up again. Removing B from "A [- B]
        // --> T" thus leaves A in the list, unmapped.
        index = FindAttribute(name);
    }
    if (index != 0) RemoveIndex(index);
}

// By character codes, so that upper case sorts before lower case; equal names keep their order.
void Options::SortMappings() {
    // A list without entries has only position 0, and begin() + 5 would lie past its end.
    if (LastIndex() <= kFirstAttributeIndex) return;
    std::stable_sort(mappings_.begin() + kFirstAttributeIndex, mappings_.end(),
                     [](const MappingEntry& a, const MappingEntry& b) { return a.Attr < b.Attr; });
}

void Options::AddFixedMappings() { AddMappings({std::begin(kFixedMappings), std::end(kFixedMappings)}); }

}  // namespace torvik
