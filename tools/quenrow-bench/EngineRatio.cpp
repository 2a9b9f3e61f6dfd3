/*
 * Times the export script on one generated module, first with the C++ carry-out and then with the
 * DXL interpreter, and words the comparison as one line. Both runs use the same world and
 * parameter, so the engine is what differs between them.
 */
#include "quenrow-bench/EngineRatio.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "common/Resources.h"
#include "platform/Automation.h"
#include "quenrow-bench/Stopwatch.h"
#include "sim/doors/Generator.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"

namespace quenrow::bench {

namespace {

constexpr int kExportScript = 103;

// The automation object's result serves both ways: it holds the parameter before the run and the
// export file's path after it. Loading the script counts towards the time; checking and removing
// the file does not. If the result names no regular file, its text goes into the exception.
double TimeExport(const std::string& parameter) {
    const auto doors = torvik::platform::CreateAutomationObject("Doors.Application");
    doors->SetResult(parameter);
    const Stopwatch run;
    doors->RunStr(torvik::LoadDxl(kExportScript));
    const double ms = run.Ms();
    const std::string path = doors->Result();
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("the export failed: " + path);
    std::filesystem::remove(path);
    return ms;
}

}  // namespace

EngineTimes MeasureExportEngines(const SizeOptions& options) {
    torvik::headless::HeadlessDesktop& desktop = torvik::headless::Desktop();
    desktop.Reset();
    torvik::sim::doors::GeneratorOptions generator;
    generator.objects = options.objects;
    generator.userAttributes = options.attributes;
    generator.seed = options.seed;
    torvik::sim::doors::World world;
    const std::string parameter = world.AddModule(torvik::sim::doors::GenerateModule(generator)).fullName + "~0~~";
    world.Install(desktop);
    EngineTimes times;
    world.SetScriptEngine(torvik::sim::doors::ScriptEngine::CarryOut);
    times.carryOutMs = TimeExport(parameter);
    world.SetScriptEngine(torvik::sim::doors::ScriptEngine::Interpreter);
    times.interpreterMs = TimeExport(parameter);
    world.Uninstall();
    desktop.Reset();
    return times;
}

// The times are cut to whole milliseconds, but the ratio uses the full values: 1234.9 ms against
// 200.4 ms prints 1234 ms, 200 ms and x6.16218.
std::string EngineLine(std::size_t objects, const EngineTimes& times) {
    std::ostringstream line;
    line << "Export of " << objects << " objects (script 103): DXL interpreter "
         << static_cast<long long>(times.interpreterMs) << " ms, C++ carry-out " << static_cast<long long>(times.carryOutMs)
         << " ms: x" << times.Ratio() << (times.Ratio() <= kInterpreterLimit ? ", within" : ", beyond")
         << " the limit of x" << kInterpreterLimit;
    return line.str();
}

}  // namespace quenrow::bench
