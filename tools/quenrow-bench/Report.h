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
// Reading the export against a bare parse of it, for each run.
inline constexpr double kReadLimit = 1.3;
// The unchanged re-import's own time against a bare parse plus the snapshot queries.
inline constexpr double kUnchangedLimit = 1.25;
// The add-in's share of the peak memory (what the run adds to the process) against the export
// and the host's answers (the largest of the runs); and the process's whole peak at this size.
inline constexpr double kMemoryLimit = 1.25;
inline constexpr std::size_t kMemoryCapObjects = 100000;
inline constexpr double kMemoryCapMb = 400;
// A preview of the unchanged module against the unchanged re-import, the add-in's own times.
inline constexpr double kPreviewLimit = 1.2;

// The targets for the largest size: reading within kReadLimit of a bare parse; the unchanged
// re-import saves nothing and its own time stays within kUnchangedLimit of (bare parse +
// snapshot queries); the peak memory; the saves (the first import fetches no element and saves
// each new one once, the changed re-import saves each element and tagged value it changes once
// and fetches no other element); the previews, which save nothing and, of the unchanged module,
// take within kPreviewLimit of the unchanged re-import (these three also checked for
// kMemoryCapObjects); and, between the two largest sizes, each stage and each kind of host call
// growing linearly.
std::vector<TargetCheck> CheckTargets(const std::vector<SizeResult>& sizes);

}  // namespace quenrow::bench
