// Repeated measurements of one size folded into one: each time the median of its repetitions.
#pragma once

#include <vector>

#include "quenrow-bench/EngineRatio.h"
#include "quenrow-bench/Measure.h"

namespace quenrow::bench {

// The repetitions must be of the same size and runs; host calls and sizes are taken from the
// first (they do not vary), every time and the peak memory is the median over all.
SizeResult MedianOf(const std::vector<SizeResult>& repetitions);
// Each time the median of the repetitions'.
EngineTimes MedianOf(const std::vector<EngineTimes>& repetitions);

}  // namespace quenrow::bench
