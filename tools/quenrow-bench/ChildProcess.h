// Each size measured in a process of its own, so that its peak memory is its own.
#pragma once

#include "quenrow-bench/Measure.h"

namespace quenrow::bench {

// MeasureSize in a forked child that sends its result back through a pipe; throws
// std::runtime_error with the child's message when the child fails.
SizeResult MeasureSizeInChild(const SizeOptions& options);

}  // namespace quenrow::bench
