/*
 * Derives parents, numbers and subtree ends from the flat object list by comparing levels. The
 * walk keeps one entry for each depth down to the current object, so a parent's place and number
 * are read from the entry above. It indexes these entries by level without checking, so the list
 * must satisfy CheckLevels first.
 */
#include "sim/doors/Hierarchy.h"

namespace torvik::sim::doors {

// The index starts at the largest size_t, so the first call wraps it to 0. The object's accessors
// are valid only after a call that returned true.
bool HierarchyWalk::Next() {
    ++index_;
    if (index_ >= module_.objects.size()) return false;
    const auto depth = static_cast<std::size_t>(Current().level);
    // The deeper levels' counts belong to the previous object's children: a new parent starts
    // them again.
    levels_.resize(depth);
    Level& level = levels_[depth - 1];
    level.object = index_;
    const bool heading = IsNumberedAsHeading(Current());
    const int ordinal = heading ? ++level.headings : ++level.texts;
    if (!module_.paragraphNumbers) return true;
    // Builds on the parent's counted number, even where the world gives the parent another. The
    // second text object under heading "1.2" gets "1.2-2"; a top-level heading starts from an
    // empty string and so gets no separator.
    level.number = depth == 1 ? std::string(heading ? "" : "0") : levels_[depth - 2].number;
    if (!level.number.empty()) level.number += heading ? '.' : '-';
    level.number += std::to_string(ordinal);
    return true;
}

const DoorsObject* HierarchyWalk::Parent() const {
    const std::size_t parent = ParentIndex();
    return parent == kNoParent ? nullptr : &module_.objects[parent];
}

const std::string& HierarchyWalk::Number() const {
    if (!Current().number.empty() || !module_.paragraphNumbers) return Current().number;
    return levels_.back().number;
}

void CheckLevels(const Module& module) {
    int previous = 0;
    for (const DoorsObject& object : module.objects) {
        if (object.level < 1 || object.level > previous + 1)
            throw WorldError(module.fullName + ": object " + std::to_string(object.absoluteNumber) +
                             " at level " + std::to_string(object.level) + " follows one at level " +
                             std::to_string(previous));
        previous = object.level;
    }
}

std::size_t SubtreeEnd(const Module& module, std::size_t index) {
    const int level = module.objects[index].level;
    std::size_t end = index + 1;
    while (end < module.objects.size() && module.objects[end].level > level) ++end;
    return end;
}

std::size_t FindObject(const Module& module, std::int32_t absoluteNumber) {
    for (std::size_t i = 0; i < module.objects.size(); ++i)
        if (module.objects[i].absoluteNumber == absoluteNumber) return i;
    return module.objects.size();
}

std::size_t ObjectIndexes::Find(const Module& module, std::int32_t absoluteNumber) {
    auto [places, added] = places_.try_emplace(&module);
    if (added) {
        places->second.reserve(module.objects.size());
        // With duplicate numbers emplace keeps the first index, the one FindObject returns.
        for (std::size_t i = 0; i < module.objects.size(); ++i)
            places->second.emplace(module.objects[i].absoluteNumber, i);
    }
    const auto found = places->second.find(absoluteNumber);
    return found == places->second.end() ? module.objects.size() : found->second;
}

}  // namespace torvik::sim::doors
