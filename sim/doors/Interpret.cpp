// Running a script's text in the DXL interpreter, on the simulated database.
#include "sim/doors/Interpret.h"

#include <map>

#include "sim/doors/DxlSession.h"
#include "sim/dxl/Errors.h"
#include "sim/dxl/Program.h"

namespace torvik::sim::doors {
namespace {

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

}  // namespace

void InterpretScript(WorldState& world, const std::string& dxl, ScriptRun& run) {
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
    run.answer = world.result;
}

}  // namespace torvik::sim::doors
