// The links stage of a benchmark with links (--links): its figures per size, and its targets.
#pragma once

#include <string>
#include <vector>

#include "quenrow-bench/Measure.h"
#include "quenrow-bench/Report.h"

namespace quenrow::bench {

// The unchanged re-import's links stage against the whole re-import.
inline constexpr double kLinksShareLimit = 0.25;

// One row per size: the relationships and connector saves of the first import, and the links
// stage of the unchanged re-import with its share of the re-import and its connector saves.
std::string LinksTable(const std::vector<SizeResult>& sizes);

// For the largest size: the unchanged re-import's links stage within kLinksShareLimit of it
// and without a save; the first import one save per relationship; and, between the two
// largest sizes, the links stage growing linearly (as CheckTargets holds the other stages).
std::vector<TargetCheck> CheckLinkTargets(const std::vector<SizeResult>& sizes);

}  // namespace quenrow::bench
