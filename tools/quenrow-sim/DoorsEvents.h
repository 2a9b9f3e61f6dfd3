// What the simulated DOORS was asked to do, as the event lines the command line prints.
#pragma once

#include "sim/doors/Model.h"
#include "sim/headless/Headless.h"

namespace torvik::cli {

// One event per script run: "doors-list-modules answer=…", "doors-list-views module=… answer=…",
// "doors-export module=… file=…" (or error=…), "doors-located module=… object=…" (object=none
// and the answer when DOORS showed nothing).
headless::Event DoorsRunEvent(const ::torvik::sim::doors::ScriptRun& run);

}  // namespace torvik::cli
