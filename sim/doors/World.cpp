/*
 * Lets a caller build, change and observe one simulated DOORS, whose whole state sits in a single
 * shared WorldState. The World owns that state, while automation objects receive only a weak
 * pointer to it. Lookups of modules and objects throw WorldError on a miss, so the editing methods
 * work on entries known to exist. A module's objects form one flat list in which each subtree
 * directly follows its root, so adding and removing are operations on index ranges.
 */
#include "sim/doors/World.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Error.h"
#include "sim/doors/Attributes.h"
#include "sim/doors/DoorsApplication.h"
#include "sim/doors/DoorsWindows.h"
#include "sim/doors/Hierarchy.h"
#include "sim/doors/ModuleAccess.h"
#include "sim/doors/WorldFile.h"
#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

namespace {

std::size_t IndexOf(const Module& module, std::int32_t absoluteNumber) {
    // FindObject reports a miss as the size of the list; throwing here keeps callers from indexing
    // past the end.
    const std::size_t index = FindObject(module, absoluteNumber);
    if (index == module.objects.size())
        throw WorldError(module.fullName + " has no object " + std::to_string(absoluteNumber));
    return index;
}

}  // namespace

std::shared_ptr<torvik::platform::DoorsAutomation> World::NewAutomationObject(const std::weak_ptr<WorldState>& weak) {
    // The lock fails once the owning World is gone, and the caller then gets the same error as for
    // a world that is not ready. The new object is given the weak pointer, so holding it does not
    // keep the world alive.
    const std::shared_ptr<WorldState> world = weak.lock();
    if (world == nullptr || world->StateNow() != WindowState::Ready)
        throw torvik::Error(kErrorServerNotReady, kAutomationClassName, "Server execution failed");
    return std::make_shared<DoorsApplication>(weak);
}

World::World() : state_(std::make_shared<WorldState>()) {}

World World::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WorldError("cannot read the world file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str());
}

World World::FromText(const std::string& jsonText) {
    // ReadWorld fills the state step by step; when it throws, this local world is dropped and no
    // half-read one reaches the caller.
    World world;
    ReadWorld(jsonText, *world.state_);
    return world;
}

World::World(World&&) noexcept = default;

World& World::operator=(World&& other) noexcept {
    // The old world is uninstalled before its state is replaced, because the uninstall step is
    // stored in that state. Without the self check, assigning a world to itself would uninstall
    // it. The source is left with a null state.
    if (this != &other) {
        Uninstall();
        state_ = std::move(other.state_);
    }
    return *this;
}

World::~World() { Uninstall(); }

void World::Start(std::function<std::uint32_t()> now, std::function<std::string()> tempFolder) {
    // The clock is read before the function is moved away on the next line; the two steps cannot
    // be swapped.
    state_->startedAtMs = now();
    state_->surroundings = WorldState::Surroundings{std::move(now), std::move(tempFolder)};
}

std::shared_ptr<torvik::platform::DoorsAutomation> World::NewAutomationObject() const {
    return NewAutomationObject(state_);
}

void World::Uninstall() {
    // A moved-from world has no state, yet its destructor still comes here.
    if (state_ == nullptr) return;
    // The stored step is emptied before it runs, so a second or nested call cannot run it again.
    if (state_->uninstall) std::exchange(state_->uninstall, {})();
    state_->surroundings.reset();
}

std::uint32_t World::ElapsedMs() const { return state_->ElapsedMs(); }
WindowState World::StateNow() const { return state_->StateNow(); }
std::vector<torvik::headless::Window> World::WindowsNow() const { return WindowsIn(StateNow()); }

void World::SetTimeline(std::vector<TimelineEntry> timeline) {
    // Equal times are allowed: 0, 500, 500 passes, while 500, 0 throws and leaves the old timeline
    // in place.
    if (!std::is_sorted(timeline.begin(), timeline.end(),
                        [](const TimelineEntry& a, const TimelineEntry& b) { return a.fromMs < b.fromMs; }))
        throw WorldError("the timeline goes back in time");
    state_->timeline = std::move(timeline);
}

std::vector<Module>& World::Modules() { return state_->modules; }

Module& World::GetModule(const std::string& fullName) {
    Module* module = state_->FindModule(fullName);
    if (module == nullptr) throw WorldError("the database has no module " + fullName);
    return *module;
}

Module& World::AddModule(Module module) {
    // All checks come before the insertion, so a refused module leaves the database unchanged. A
    // link module must be added before the modules that link through it. The returned reference
    // lasts only until the module list next grows or is otherwise rearranged.
    CheckModule(module);
    CheckLinkModules(module, *state_);
    if (state_->FindModule(module.fullName) != nullptr)
        throw WorldError(module.fullName + ": the database has two modules of that name");
    state_->modules.push_back(std::move(module));
    return state_->modules.back();
}

void World::OpenModule(const std::string& fullName, bool displayed) {
    // Asking for a hidden opening of a module that is already open does nothing, so a displayed
    // one stays displayed.
    Module& module = GetModule(fullName);
    if (displayed)
        OpenDisplayed(module);
    else if (!module.open)
        OpenHidden(module);
}

void World::CloseModule(const std::string& fullName) { Close(GetModule(fullName)); }

DoorsObject& World::GetObject(const std::string& fullName, std::int32_t absoluteNumber) {
    Module& module = GetModule(fullName);
    return module.objects[IndexOf(module, absoluteNumber)];
}

void World::SetValue(const std::string& fullName, std::int32_t absoluteNumber,
                     const std::string& attribute, const std::string& value) {
    Module& module = GetModule(fullName);
    DoorsObject& object = module.objects[IndexOf(module, absoluteNumber)];
    // Names that TextField knows are written straight into the object, before the module's own
    // attribute definitions are consulted.
    if (std::string* field = TextField(object, attribute)) {
        *field = value;
        return;
    }
    // Values are stored only under defined names, the same rule CheckModule enforces on a whole
    // module.
    const bool defined = std::any_of(module.attributes.begin(), module.attributes.end(),
                                     [&](const AttributeDefinition& d) { return d.name == attribute; });
    if (!defined) throw WorldError(fullName + ": \"" + attribute + "\" cannot be set");
    if (value.empty())
        object.values.erase(attribute);
    else
        object.values[attribute] = value;
}

DoorsObject& World::AddObject(const std::string& fullName, std::int32_t parentNumber, DoorsObject object) {
    Module& module = GetModule(fullName);
    std::size_t at = module.objects.size();
    object.level = 1;
    if (parentNumber != 0) {
        const std::size_t parent = IndexOf(module, parentNumber);
        // With levels 1, 2, 3, 2, 1, a child of the first object goes in at index 4, after the
        // whole subtree, and gets level 2.
        at = SubtreeEnd(module, parent);
        object.level = module.objects[parent].level + 1;
    }
    if (object.absoluteNumber == 0) {
        // Numbers 3 and 7 give 8: gaps are not filled. An empty module starts at 1.
        std::int32_t highest = 0;
        for (const DoorsObject& existing : module.objects) highest = std::max(highest, existing.absoluteNumber);
        object.absoluteNumber = highest + 1;
    } else if (FindObject(module, object.absoluteNumber) != module.objects.size()) {
        throw WorldError(fullName + " already has an object " + std::to_string(object.absoluteNumber));
    }
    // The insertion shifts or reallocates the list, so references from earlier GetObject or
    // AddObject calls may no longer hold; the returned one comes from the insertion itself.
    const auto inserted = module.objects.insert(module.objects.begin() + static_cast<std::ptrdiff_t>(at),
                                                std::move(object));
    return *inserted;
}

std::size_t World::RemoveObject(const std::string& fullName, std::int32_t absoluteNumber) {
    Module& module = GetModule(fullName);
    const std::size_t first = IndexOf(module, absoluteNumber);
    // The end is one past the last descendant, so an object without children gives a range of one
    // and the answer 1.
    const std::size_t end = SubtreeEnd(module, first);
    module.objects.erase(module.objects.begin() + static_cast<std::ptrdiff_t>(first),
                         module.objects.begin() + static_cast<std::ptrdiff_t>(end));
    return end - first;
}

void World::AddFault(FaultKind kind, std::uint64_t atCall) { state_->faults.push_back(Fault{kind, atCall}); }
void World::ClearFaults() { state_->faults.clear(); }
std::uint64_t World::CallCount() const { return state_->calls; }

void World::SetScriptEngine(ScriptEngine engine) { state_->engine = engine; }

// This is the live list: a later ClearRuns empties what the caller sees, so copy the runs to keep
// them.
const std::vector<ScriptRun>& World::Runs() const { return state_->runs; }
void World::ClearRuns() { state_->runs.clear(); }
void World::SetRunSink(std::function<void(const ScriptRun&)> sink) { state_->runSink = std::move(sink); }
const std::string& World::ResultText() const { return state_->result; }

}  // namespace torvik::sim::doors
