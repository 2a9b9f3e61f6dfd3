// Script 110 carried out in C++: the out-links of the objects that the export writes, one line
// each, with the target's identifier read from its module.
#include "sim/doors/Hierarchy.h"
#include "sim/doors/ModuleAccess.h"
#include "sim/doors/Scripts.h"

namespace torvik::sim::doors {

namespace {

// The target modules as the script reads them: open ones as they are, closed ones opened
// without a window once and closed again at the end, missing ones answered as unreadable.
class TargetModules {
public:
    explicit TargetModules(WorldState& world) : world_(world) {}
    ~TargetModules() {
        for (Module* module : opened_) Close(*module);
    }
    TargetModules(const TargetModules&) = delete;
    TargetModules& operator=(const TargetModules&) = delete;

    // Null when the module cannot be read.
    const Module* Find(const std::string& fullName) {
        Module* module = world_.FindModule(fullName);
        if (module == nullptr || module->open) return module;
        OpenHidden(*module);
        opened_.push_back(module);
        return module;
    }

    // The index of the target object in its module, or objects.size().
    std::size_t FindObject(const Module& module, std::int32_t absoluteNumber) { return indexes_.Find(module, absoluteNumber); }

private:
    WorldState& world_;
    std::vector<Module*> opened_;
    ObjectIndexes indexes_;
};

void AppendLink(std::string& answer, const Module& module, const DoorsObject& source, const OutLink& link,
                TargetModules& targets) {
    std::string identifier;
    const char* state = "unreadable";
    if (const Module* target = targets.Find(link.targetModule)) {
        const std::size_t index = targets.FindObject(*target, link.targetNumber);
        state = "missing";
        if (index != target->objects.size() && !target->objects[index].deleted) {
            identifier = target->prefix + std::to_string(link.targetNumber);
            state = "ok";
        }
    }
    // Appended piece by piece: a module of 100,000 objects answers some 150,000 lines.
    answer += std::to_string(source.absoluteNumber);
    answer += '\t';
    answer += module.prefix;
    answer += std::to_string(source.absoluteNumber);
    answer += '\t';
    answer += link.linkModule;
    answer += '\t';
    answer += link.targetModule;
    answer += '\t';
    answer += std::to_string(link.targetNumber);
    answer += '\t';
    answer += identifier;
    answer += '\t';
    answer += state;
    answer += '\n';
}

}  // namespace

void ListLinks(WorldState& world, ScriptRun& run) {
    const auto [moduleName, viewName, unused] = SplitParameter(run.parameter);
    Module* module = OpenForObjects(world, moduleName, viewName, run);
    if (module == nullptr) return;
    if (run.answer.empty()) {
        TargetModules targets(world);
        const DisplaySet display(*module);
        for (const DoorsObject& object : module->objects) {
            if (object.deleted || object.unreadable) continue;
            if (!viewName.empty() && !display.Shows(object)) continue;
            for (const OutLink& link : object.links) AppendLink(run.answer, *module, object, link, targets);
        }
    }
    if (run.openedHidden) Close(*module);
}

}  // namespace torvik::sim::doors
