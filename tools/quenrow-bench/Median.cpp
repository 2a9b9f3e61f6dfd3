/*
 * Folds repeated measurements into one by sorting the values of each figure across the repetitions
 * and taking the middle one. Each figure is folded on its own, so the medians in one result can
 * come from different repetitions, and the stage medians need not add up to the median total.
 */
#include "quenrow-bench/Median.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace quenrow::bench {
namespace {

// With an even count the upper of the two middle values is taken: {1, 2, 3, 4} gives index 2, so
// 3. The vector must not be empty, which both callers check first.
template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

SizeResult MedianOf(const std::vector<SizeResult>& repetitions) {
    if (repetitions.empty()) throw std::invalid_argument("no repetitions to fold");
    SizeResult result = repetitions.front();
    for (std::size_t r = 0; r < result.runs.size(); ++r) {
        auto median = [&](auto member) {
            std::vector<std::decay_t<decltype(std::invoke(member, result.runs[r]))>> values;
            // at() throws std::out_of_range when a repetition has fewer runs than the first;
            // surplus runs are ignored.
            for (const SizeResult& repetition : repetitions) values.push_back(std::invoke(member, repetition.runs.at(r)));
            return Median(std::move(values));
        };
        RunResult& run = result.runs[r];
        for (const StageField& stage : kStageFields)
            run.stages.*stage.member = median([&stage](const RunResult& of) { return of.stages.*stage.member; });
        run.stages.links = median([](const RunResult& of) { return of.stages.links; });
        run.probeMs = median(&RunResult::probeMs);
        run.bareParseMs = median(&RunResult::bareParseMs);
        run.snapshotQueryMs = median(&RunResult::snapshotQueryMs);
        run.peakRssKb = median(&RunResult::peakRssKb);
        run.startRssKb = median(&RunResult::startRssKb);
    }
    return result;
}

EngineTimes MedianOf(const std::vector<EngineTimes>& repetitions) {
    if (repetitions.empty()) throw std::invalid_argument("no repetitions to fold");
    std::vector<double> interpreter;
    std::vector<double> carryOut;
    for (const EngineTimes& times : repetitions) {
        interpreter.push_back(times.interpreterMs);
        carryOut.push_back(times.carryOutMs);
    }
    return EngineTimes{Median(std::move(interpreter)), Median(std::move(carryOut))};
}

}  // namespace quenrow::bench
