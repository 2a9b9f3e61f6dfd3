/*
 * Turns the measured runs of each size into a Markdown table about the links stage and into
 * pass-or-fail checks on it. Both look at the first import and the unchanged re-import, which
 * RunOf picks from a size's runs. The table keeps the order of the sizes it is given, while the
 * checks sort a copy and judge the largest size, then its growth from the next smaller one.
 */
#include "quenrow-bench/LinksReport.h"

#include <algorithm>
#include <cstdio>

namespace quenrow::bench {
namespace {

// The size must hold a run of this kind, as the search result is dereferenced directly. The
// reference points into `size` and lives no longer than it.
const RunResult& RunOf(const SizeResult& size, RunKind kind) {
    return *std::find_if(size.runs.begin(), size.runs.end(), [kind](const RunResult& run) { return run.kind == kind; });
}

// The format must take exactly one double; text beyond 31 characters is cut off.
std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string LinksTable(const std::vector<SizeResult>& sizes) {
    std::string table =
        "| objects | first: relationships | first: connector saves | unchanged: links ms | unchanged: total ms | "
        "links share | unchanged: connector saves |\n|---|---|---|---|---|---|---|\n";
    for (const SizeResult& size : sizes) {
        const RunResult& first = RunOf(size, RunKind::First);
        const RunResult& unchanged = RunOf(size, RunKind::Unchanged);
        table += "| " + std::to_string(size.objects) + " | " + std::to_string(first.relationships) + " | " +
                 std::to_string(first.counts.connectorSaves) + " | " + Fixed(unchanged.stages.links, "%.1f") + " | " +
                 Fixed(unchanged.stages.total, "%.1f") + " | " +
                 Fixed(unchanged.stages.links / unchanged.stages.total, "%.3f") + " | " +
                 std::to_string(unchanged.counts.connectorSaves) + " |\n";
    }
    return table;
}

std::vector<TargetCheck> CheckLinkTargets(const std::vector<SizeResult>& sizes) {
    std::vector<TargetCheck> checks;
    if (sizes.empty()) return checks;
    // The caller may pass the sizes in any order, so a sorted copy puts the largest last and its
    // nearest smaller neighbour just before it.
    std::vector<SizeResult> ordered = sizes;
    std::sort(ordered.begin(), ordered.end(), [](const SizeResult& a, const SizeResult& b) { return a.objects < b.objects; });
    const SizeResult& largest = ordered.back();
    const RunResult& first = RunOf(largest, RunKind::First);
    const RunResult& unchanged = RunOf(largest, RunKind::Unchanged);
    // For example, 30 ms of links in a total of 150 ms is a share of 0.200 and passes the limit of
    // 0.25.
    const double share = unchanged.stages.links / unchanged.stages.total;
    const std::string at = " at " + std::to_string(largest.objects) + " objects";
    checks.push_back({"links stage of the unchanged re-import within " + Fixed(kLinksShareLimit, "%.2f") + " of it" + at,
                      share <= kLinksShareLimit,
                      Fixed(unchanged.stages.links, "%.1f") + " of " + Fixed(unchanged.stages.total, "%.1f") + " ms (" +
                          Fixed(share, "%.3f") + ")"});
    checks.push_back({"the unchanged re-import saves no relationship" + at, unchanged.counts.connectorSaves == 0,
                      std::to_string(unchanged.counts.connectorSaves) + " connector saves"});
    // Requiring at least one relationship keeps a model without links from passing as 0 saves for
    // 0 relationships.
    checks.push_back({"the first import makes one save per relationship" + at,
                      first.counts.connectorSaves == static_cast<std::int64_t>(first.relationships) && first.relationships > 0,
                      std::to_string(first.counts.connectorSaves) + " saves, " + std::to_string(first.relationships) +
                          " relationships"});
    if (ordered.size() >= 2) {
        const SizeResult& smaller = ordered[ordered.size() - 2];
        // Dividing as doubles keeps the fraction: 2500 against 1000 objects is 2.5, where whole
        // numbers would give 2 and tighten the limit.
        const double sizeRatio = static_cast<double>(largest.objects) / static_cast<double>(smaller.objects);
        for (RunKind kind : {RunKind::First, RunKind::Unchanged}) {
            const double from = RunOf(smaller, kind).stages.links;
            const double to = RunOf(largest, kind).stages.links;
            // From 1000 to 10000 objects the ratio is 10, so a stage that took 20 ms may take up
            // to 200 ms times kLinearSlack. A time below kLinearFloorMs passes whatever the ratio
            // says.
            const bool held = to < kLinearFloorMs || to <= from * sizeRatio * kLinearSlack;
            checks.push_back({std::string("links stage of the ") + RunName(kind) + " import grows linearly", held,
                              Fixed(from, "%.1f") + " ms at " + std::to_string(smaller.objects) + ", " + Fixed(to, "%.1f") +
                                  " ms at " + std::to_string(largest.objects)});
        }
    }
    return checks;
}

}  // namespace quenrow::bench
