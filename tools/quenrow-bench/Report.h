// The benchmark's results as a Markdown table, and the targets checked against them.
#pragma once

#include <string>
#include <vector>

#include "quenrow-bench/Measure.h"

namespace quenrow::bench {

// One row per size and run, times in milliseconds.
std::string MarkdownTable(const std::vector<SizeResult>& sizes);

struct TargetCheck {
    std::string target;
    bool met = true;
    std::string detail;  // the figures behind the verdict
};

// A stage is held to linear growth only when it takes at least this long at the larger size.
// Below it, a pass that is linear in its work still grows faster in wall time as its tables
// outgrow the processor's caches (a 60 ms in-memory pass over 100,000 rows grew 16x from
// 10,000), while a quadratic pass over 100,000 objects cannot finish in this time at all.
inline constexpr double kLinearFloorMs = 100;
// Growth above this multiple of the size ratio is flagged (15 from 10,000 to 100,000).
inline constexpr double kLinearSlack = 1.5;

// The targets for the largest size: reading within 2x a bare parse; the unchanged re-import
// saves nothing; the unchanged re-import's own time within 5x (bare parse + snapshot query);
// and, between the two largest sizes, each stage and each kind of host call growing linearly.
std::vector<TargetCheck> CheckTargets(const std::vector<SizeResult>& sizes);

}  // namespace quenrow::bench
