/*
 * Walks a module's hierarchy once, on first request, and keeps each object's parent and paragraph
 * number for the rest of the run. Later requests only look up the kept index. The set of built-ins
 * is likewise assembled once, on first use, and then shared.
 */
#include "sim/doors/DxlSession.h"

#include "sim/doors/Hierarchy.h"

namespace torvik::sim::doors {

const HierarchyIndex& DxlSession::Hierarchy(const Module& module) {
    const auto found = hierarchies_.find(&module);
    if (found != hierarchies_.end()) return found->second;
    // One entry is appended per step of the walk, so the walk's order must be that of
    // module.objects for handles to index these vectors.
    HierarchyIndex& index = hierarchies_[&module];
    index.parents.reserve(module.objects.size());
    index.numbers.reserve(module.objects.size());
    HierarchyWalk walk(module);
    while (walk.Next()) {
        index.parents.push_back(walk.ParentIndex());
        index.numbers.push_back(walk.Number());
    }
    return index;
}

const dxl::Library& DoorsLibrary() {
    static const dxl::Library library = [] {
        dxl::Library built;
        dxl::AddCoreBuiltins(built);
        AddModuleBuiltins(built);
        AddObjectBuiltins(built);
        AddLinkBuiltins(built);
        AddOleBuiltins(built);
        return built;
    }();
    return library;
}

}  // namespace torvik::sim::doors
