/*
 * Compares the changed re-import of each size measured without marking with the same one measured
 * with it. Compare reduces a pair of results to one Comparison, from which SuspectTable prints a
 * row and CheckSuspectTargets draws its verdicts. The two vectors are paired by index, so both
 * must list the same sizes in the same order.
 */
#include "quenrow-bench/SuspectReport.h"

#include <algorithm>
#include <cstdio>

namespace quenrow::bench {
namespace {

// The size must contain a changed run: the search result is dereferenced without a check for the
// end.
const RunResult& ChangedRun(const SizeResult& size) {
    return *std::find_if(size.runs.begin(), size.runs.end(),
                         [](const RunResult& run) { return run.kind == RunKind::Changed; });
}

std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Comparison {
    std::size_t objects = 0;
    double withoutMs = 0, withMs = 0;
    std::size_t marked = 0;
    std::int64_t extraSaves = 0;
    double Ratio() const { return withMs / withoutMs; }
};

// The extra saves are a difference over four kinds of save and can be negative, when the run with
// marking saved less; hence the signed type.
Comparison Compare(const SizeResult& without, const SizeResult& with) {
    const RunResult& off = ChangedRun(without);
    const RunResult& on = ChangedRun(with);
    const auto saves = [](const RunResult& run) {
        return run.counts.elementSaves + run.counts.taggedValueSaves + run.counts.packageSaves + run.counts.connectorSaves;
    };
    return {with.objects, off.stages.total, on.stages.total, on.suspectMarks, saves(on) - saves(off)};
}

}  // namespace

std::string SuspectTable(const std::vector<SizeResult>& without, const std::vector<SizeResult>& with) {
    std::string table =
        "| objects | changed: total ms without marking | with marking | ratio | relationships marked | "
        "saves beyond those without marking |\n|---|---|---|---|---|---|\n";
    // When the lists differ in length, the surplus sizes get no row.
    for (std::size_t i = 0; i < std::min(without.size(), with.size()); ++i) {
        const Comparison c = Compare(without[i], with[i]);
        table += "| " + std::to_string(c.objects) + " | " + Fixed(c.withoutMs, "%.1f") + " | " + Fixed(c.withMs, "%.1f") +
                 " | " + Fixed(c.Ratio(), "%.3f") + " | " + std::to_string(c.marked) + " | " +
                 std::to_string(c.extraSaves) + " |\n";
    }
    return table;
}

std::vector<TargetCheck> CheckSuspectTargets(const std::vector<SizeResult>& without, const std::vector<SizeResult>& with) {
    std::vector<TargetCheck> checks;
    // Lists of different length give no verdicts at all, where the table would still show the
    // common part.
    if (without.empty() || with.size() != without.size()) return checks;
    std::size_t largest = 0;
    // The strict comparison keeps the first of several equally large sizes.
    for (std::size_t i = 1; i < with.size(); ++i)
        if (with[i].objects > with[largest].objects) largest = i;
    const Comparison c = Compare(without[largest], with[largest]);
    const std::string at = " at " + std::to_string(c.objects) + " objects";
    // A run that marked nothing fails, since it would prove nothing about the cost. With 50
    // relationships marked, 50 extra saves pass and 51 do not.
    checks.push_back({"the marking costs at most one save per relationship it marks" + at,
                      c.marked > 0 && c.extraSaves <= static_cast<std::int64_t>(c.marked),
                      std::to_string(c.extraSaves) + " saves, " + std::to_string(c.marked) + " relationships marked"});
    // At a limit of 1.2, 1,000 ms without marking allows 1,200 ms with it.
    checks.push_back({"the changed re-import with marking within x" + Fixed(kSuspectTimeLimit, "%.1f") +
                          " of its time without" + at,
                      c.Ratio() <= kSuspectTimeLimit,
                      Fixed(c.withMs, "%.1f") + " against " + Fixed(c.withoutMs, "%.1f") + " ms (x" +
                          Fixed(c.Ratio(), "%.3f") + ")"});
    return checks;
}

}  // namespace quenrow::bench
