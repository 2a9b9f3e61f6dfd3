// The export script's time in the simulated DOORS's DXL interpreter next to its C++ carry-out,
// on one generated module, measured in one run.
#pragma once

#include <string>

#include "quenrow-bench/Measure.h"

namespace quenrow::bench {

// The most the interpreter may take, in times the carry-out's time: within it, the imports can
// run the real script (--interpreter) and be timed in minutes.
inline constexpr double kInterpreterLimit = 10.0;

struct EngineTimes {
    double interpreterMs = 0;
    double carryOutMs = 0;
    double Ratio() const { return carryOutMs > 0 ? interpreterMs / carryOutMs : 0; }
};

// Runs script 103 on the module of `options` once with each engine; throws when either fails.
EngineTimes MeasureExportEngines(const SizeOptions& options);

// "Export of N objects (script 103): DXL interpreter ... ms, C++ carry-out ... ms: xR, within
// (or beyond) the limit of x10", without an ending.
std::string EngineLine(std::size_t objects, const EngineTimes& times);

}  // namespace quenrow::bench
