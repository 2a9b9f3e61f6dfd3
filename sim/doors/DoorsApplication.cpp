#include "sim/doors/DoorsApplication.h"

#include <array>
#include <map>

#include "common/Resources.h"
#include "platform/Error.h"
#include "sim/doors/DxlSession.h"
#include "sim/doors/Scripts.h"
#include "sim/dxl/Errors.h"
#include "sim/dxl/Program.h"

namespace torvik::sim::doors {

namespace {

constexpr const char* kSource = "Doors.Application";
constexpr int kFirstScript = 101;

// A text run again is not compiled again: script 101 runs every 100 ms.
const dxl::Program& Compiled(const std::string& dxl) {
    constexpr std::size_t kKept = 16;
    static std::map<std::string, dxl::Program, std::less<>> programs;
    const auto found = programs.find(dxl);
    if (found != programs.end()) return found->second;
    dxl::Program program = dxl::Compile(dxl, DoorsLibrary());
    if (programs.size() >= kKept) programs.clear();
    return programs.emplace(dxl, std::move(program)).first->second;
}

[[noreturn]] void ThrowDxl(const std::string& text) { throw torvik::Error(kErrorDxl, kSource, text); }

[[noreturn]] void ThrowDisconnected() {
    throw torvik::Error(kErrorDisconnected, kSource,
                        "The object invoked has disconnected from its clients.");
}

}  // namespace

int RecognizeScript(const std::string& dxl) {
    static const std::array<std::string, 4> scripts = {
        torvik::LoadDxl(101), torvik::LoadDxl(102), torvik::LoadDxl(103), torvik::LoadDxl(104)};
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (scripts[i] == dxl) return kFirstScript + static_cast<int>(i);
    return 0;
}

WorldState& DoorsApplication::Call() {
    const std::shared_ptr<WorldState> world = world_.lock();
    if (world == nullptr || disconnected_) ThrowDisconnected();
    const std::uint64_t call = ++world->calls;
    for (const Fault& fault : world->faults) {
        if (fault.atCall != call) continue;
        if (fault.kind == FaultKind::Disconnect) {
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
    run.parameter = world.result;
    if (world.engine == ScriptEngine::CarryOut) {
        switch (run.script) {
            case 101: ListModules(world, run); break;
            case 102: ListViews(world, run); break;
            case 103: ExportModule(world, run); break;
            case 104: LocateObject(world, run); break;
            default: ThrowDxl("DXL script not recognised");
        }
        world.result = run.answer;
    } else {
        Interpret(world, dxl, run);
        run.answer = world.result;
    }
    world.runs.push_back(std::move(run));
    if (world.runSink) world.runSink(world.runs.back());
}

void DoorsApplication::Interpret(WorldState& world, const std::string& dxl, ScriptRun& run) {
    DxlSession session(world, run);
    try {
        dxl::Run(Compiled(dxl), session);
    } catch (const dxl::CompileError& error) {
        ThrowDxl(error.what());
    } catch (const dxl::RuntimeError& error) {
        ThrowDxl(error.what());
    }
    // DOORS itself would leave the parameter in Result for the client to read as the answer.
    if (session.answers == 0) ThrowDxl("-E- DXL: the script ended without setting its answer (oleSetResult)");
}

}  // namespace torvik::sim::doors
