// What the four DXL scripts do in the simulated DOORS. Each reads `run.parameter` and fills in
// `run.answer` and what the run log records about the module and object it worked on.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sim/doors/Model.h"
#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

// The first three fields of a parameter joined by "~", a backslash escaping the "~" or "\\"
// after it; fields the parameter lacks are empty.
std::array<std::string, 3> SplitParameter(std::string_view parameter);

// 101: the full names of the open formal modules, each followed by a line feed.
void ListModules(WorldState& world, ScriptRun& run);
// 102: the views of the module the parameter names.
void ListViews(WorldState& world, ScriptRun& run);
// 103: the module export file, written into the desktop's temporary folder.
void ExportModule(WorldState& world, ScriptRun& run);
// 104: makes an object current in the module's window.
void LocateObject(WorldState& world, ScriptRun& run);

// How each script that works on a module begins: the module of that name, recorded as the run's;
// nullptr, with the script's answer that there is none, when the database has no such module.
Module* ScriptModule(WorldState& world, ScriptRun& run, const std::string& moduleName);

// The error texts the scripts answer with.
std::string ViewNotAvailable(const std::string& viewName);

}  // namespace torvik::sim::doors
