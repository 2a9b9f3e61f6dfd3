/*
 * Answers the automation calls against a world that it does not own. SetResult, Result and RunStr
 * first go through Call, which counts the call and either raises a fault or hands back the world.
 * RunStr takes the world's result text as the script's parameter, runs the script with the engine
 * the world selects, and records the run.
 */
#include "sim/doors/DoorsApplication.h"

#include <array>
#include <map>

#include "common/Resources.h"
#include "platform/Error.h"
#include "sim/doors/Interpret.h"
#include "sim/doors/Scripts.h"

namespace torvik::sim::doors {

namespace {

constexpr const char* kSource = kAutomationClassName;


[[noreturn]] void ThrowDisconnected() {
    throw torvik::Error(kErrorDisconnected, kSource,
                        "The object invoked has disconnected from its clients.");
}

}  // namespace

void ThrowDxl(const std::string& text) { throw torvik::Error(kErrorDxl, kAutomationClassName, text); }

void CarryOutScript(WorldState& world, ScriptRun& run) {
    switch (run.script) {
        case 101: ListModules(world, run); break;
        case 102: ListViews(world, run); break;
        case 103: ExportModule(world, run); break;
        case 104: LocateObject(world, run); break;
        case 110: ListLinks(world, run); break;
        default: ThrowDxl("DXL script not recognised");
    }
    world.result = run.answer;
}

int RecognizeScript(const std::string& dxl) {
    // Both arrays must keep the same order, since a position found in `scripts` indexes `ids`. The
    // texts are loaded once, at the first call.
    static const std::array<int, 5> ids = {101, 102, 103, 104, 110};
    static const std::array<std::string, 5> scripts = {torvik::LoadDxl(101), torvik::LoadDxl(102),
                                                       torvik::LoadDxl(103), torvik::LoadDxl(104),
                                                       torvik::LoadDxl(110)};
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (scripts[i] == dxl) return ids[i];
    return 0;
}

WorldState& DoorsApplication::Call() {
    const std::shared_ptr<WorldState> world = world_.lock();
    if (world == nullptr || disconnected_) ThrowDisconnected();
    // Counted before the faults are compared, so a fault with atCall 1 hits the first call. A call
    // that fails this way has been counted; one refused above as disconnected has not.
    const std::uint64_t call = ++world->calls;
    for (const Fault& fault : world->faults) {
        if (fault.atCall != call) continue;
        if (fault.kind == FaultKind::Disconnect) {
            // This stays set, so later calls on this object fail as well, whatever the world's
            // plan says.
            disconnected_ = true;
            ThrowDisconnected();
        }
        throw torvik::Error(kErrorCallFailed, kSource, "The remote procedure call failed.");
    }
    // The world outlives the call: only its owner destroys it, never a script.
    return *world;
}

void DoorsApplication::SetResult(const std::string& text) { Call().result = text; }

std::string DoorsApplication::Result() { return Call().result; }

void DoorsApplication::RunStr(const std::string& dxl) {
    WorldState& world = Call();
    ScriptRun run;
    run.script = RecognizeScript(dxl);
    // Copied before the run, because the script's answer overwrites the same string.
    run.parameter = world.result;
    if (world.engine == ScriptEngine::CarryOut)
        CarryOutScript(world, run);
    else
        InterpretScript(world, dxl, run);
    // Reached only when the script did not throw, so a failed run is not added here. The sink gets
    // the stored record, as `run` has been moved from.
    world.runs.push_back(std::move(run));
    if (world.runSink) world.runSink(world.runs.back());
}


}  // namespace torvik::sim::doors
