#include "sim/doors/Hierarchy.h"

namespace torvik::sim::doors {

bool HierarchyWalk::Next() {
    ++index_;
    if (index_ >= module_.objects.size()) return false;
    const auto depth = static_cast<std::size_t>(Current().level);
    ancestors_.resize(depth);
    ancestors_[depth - 1] = index_;
    if (counters_.size() < depth)
        counters_.resize(depth, 0);
    else
        counters_.resize(depth);
    ++counters_[depth - 1];
    return true;
}

const DoorsObject* HierarchyWalk::Parent() const {
    const std::size_t parent = ParentIndex();
    return parent == kNoParent ? nullptr : &module_.objects[parent];
}

std::string HierarchyWalk::Number() const {
    if (!Current().number.empty()) return Current().number;
    if (!module_.paragraphNumbers) return {};
    std::string number;
    for (int counter : counters_) {
        if (!number.empty()) number += '.';
        number += std::to_string(counter);
    }
    return number;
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
        for (std::size_t i = 0; i < module.objects.size(); ++i)
            places->second.emplace(module.objects[i].absoluteNumber, i);
    }
    const auto found = places->second.find(absoluteNumber);
    return found == places->second.end() ? module.objects.size() : found->second;
}

}  // namespace torvik::sim::doors
