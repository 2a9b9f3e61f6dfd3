// What the simulated DOORS's DXL built-ins work on during one script run: the world, the run
// log entry, the OLE objects the script created, and an index of each module's hierarchy
// built the first time a script asks for a parent or a paragraph number.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/doors/Hierarchy.h"
#include "sim/doors/Model.h"
#include "sim/doors/OleObjects.h"
#include "sim/doors/WorldState.h"
#include "sim/dxl/Library.h"
#include "sim/dxl/Machine.h"

namespace torvik::sim::doors {

struct HierarchyIndex {
    std::vector<std::size_t> parents;  // HierarchyWalk::kNoParent at the top
    std::vector<std::string> numbers;  // as HierarchyWalk::Number gives them
};

class DxlSession : public dxl::HostContext {
public:
    DxlSession(WorldState& worldState, ScriptRun& scriptRun) : world(worldState), run(scriptRun) {}
    static DxlSession& Of(dxl::Machine& machine) { return static_cast<DxlSession&>(machine.Host()); }
    const HierarchyIndex& Hierarchy(const Module& module);
    // The objects do not change while a script runs.
    ObjectIndexes objectIndexes;

    WorldState& world;
    ScriptRun& run;
    int answers = 0;  // oleSetResult calls
    OleObjects ole;

private:
    std::map<const Module*, HierarchyIndex> hierarchies_;
};

// The built-ins of the simulated DOORS (modules, views, objects, attributes, links, the automation
// result, OLE automation of the XML DOM) beside the language's own, built once.
const dxl::Library& DoorsLibrary();
void AddModuleBuiltins(dxl::Library& library);
void AddObjectBuiltins(dxl::Library& library);
void AddLinkBuiltins(dxl::Library& library);
void AddOleBuiltins(dxl::Library& library);

// The world's things behind handles; the script may change modules (open, close, load views).
inline Module& ModuleOf(const dxl::Value& handle) { return *static_cast<Module*>(handle.entity); }
inline DoorsObject& ObjectOf(const dxl::Value& handle) {
    return ModuleOf(handle).objects[static_cast<std::size_t>(handle.number)];
}

}  // namespace torvik::sim::doors
