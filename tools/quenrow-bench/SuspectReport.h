// The marking of suspect relationships (--suspect): each size measured with the link's marking
// off and on, the same module and changes; the changed re-imports compared.
#pragma once

#include <string>
#include <vector>

#include "quenrow-bench/Measure.h"
#include "quenrow-bench/Report.h"

namespace quenrow::bench {

// The changed re-import with marking against the same re-import without.
inline constexpr double kSuspectTimeLimit = 1.2;

// One row per size: the changed re-import's total time without and with marking, their ratio,
// the relationships it marked and the tagged value saves it made beyond those without marking.
std::string SuspectTable(const std::vector<SizeResult>& without, const std::vector<SizeResult>& with);

// For the largest size: the marking costs at most one save per relationship it marks, and the
// changed re-import stays within kSuspectTimeLimit of its time without marking.
std::vector<TargetCheck> CheckSuspectTargets(const std::vector<SizeResult>& without, const std::vector<SizeResult>& with);

}  // namespace quenrow::bench
