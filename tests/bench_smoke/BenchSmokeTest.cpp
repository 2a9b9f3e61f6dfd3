// The benchmark's imports and previews on a module of 200 objects, measured as the benchmark
// measures them: every step is seen, the figures add up, and the unchanged re-import and the
// previews write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quenrow-bench/Measure.h"
#include "quenrow-bench/Report.h"

namespace quenrow::bench {
namespace {

class BenchSmoke : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SizeOptions options;
        options.objects = 200;
        result_ = new SizeResult(MeasureSize(options));
    }
    static void TearDownTestSuite() {
        delete result_;
        result_ = nullptr;
    }
    static const SizeResult& Result() { return *result_; }
    static const RunResult& Run(RunKind kind) { return Result().runs.at(static_cast<std::size_t>(kind)); }

private:
    static SizeResult* result_;
};

SizeResult* BenchSmoke::result_ = nullptr;

TEST_F(BenchSmoke, TheRunsComeInOrderOnTheModuleOfTheirTime) {
    ASSERT_EQ(Result().runs.size(), 5u);
    for (RunKind kind : {RunKind::First, RunKind::Unchanged, RunKind::Preview, RunKind::ChangedPreview, RunKind::Changed})
        EXPECT_EQ(Run(kind).kind, kind);
    EXPECT_EQ(Run(RunKind::First).objects, 200u);
    EXPECT_EQ(Run(RunKind::Unchanged).objects, 200u);
    EXPECT_EQ(Result().changed, 20u);
    EXPECT_EQ(Result().added, 20u);
    EXPECT_EQ(Result().removed, 20u);
    EXPECT_EQ(Run(RunKind::Changed).objects, 200u);
}

// The unchanged re-import saves only its mark (which it removes again); a preview takes none.
TEST_F(BenchSmoke, TheUnchangedReimportAndThePreviewsWriteNothing) {
    for (RunKind kind : {RunKind::Unchanged, RunKind::Preview, RunKind::ChangedPreview}) {
        SCOPED_TRACE(RunName(kind));
        const torvik::sim::CallCounts& counts = Run(kind).counts;
        EXPECT_EQ(counts.elementSaves, 0);
        EXPECT_EQ(counts.taggedValueSaves, kind == RunKind::Unchanged ? 1 : 0);
        EXPECT_EQ(counts.packageSaves, 0);
    }
    // The snapshot's elements, the range of their tagged values and the tagged values in one
    // answer; then the lengths of the stored texts that hold line breaks, so that no element
    // is fetched.
    for (RunKind kind : {RunKind::Unchanged, RunKind::Preview}) {
        EXPECT_EQ(Run(kind).counts.queries, 4);
        EXPECT_EQ(Run(kind).counts.elementFetches, 0);
    }
    // The queries of the changed module's preview read the model as the import that follows it does.
    EXPECT_EQ(Run(RunKind::ChangedPreview).counts.queries, Run(RunKind::Changed).counts.queries);
}

TEST_F(BenchSmoke, TheStagesAddUpToTheWholeRunAndTheBaselinesAreMeasured) {
    for (const RunResult& run : Result().runs) {
        SCOPED_TRACE(RunName(run.kind));
        const StageTimes& t = run.stages;
        for (double stage : {t.connect, t.exportRun, t.read, t.snapshot, t.compare, t.trash, t.sync, t.hierarchy,
                             t.ui, t.close})
            EXPECT_GE(stage, 0);
        const double sum = t.connect + t.exportRun + t.read + t.snapshot + t.compare + t.trash + t.sync +
                           t.hierarchy + t.ui + t.close + run.probeMs;
        EXPECT_NEAR(sum, t.total, 1e-6 * t.total + 1e-3);
        EXPECT_GT(run.bareParseMs, 0);
        EXPECT_GT(run.exportBytes, 0u);
        EXPECT_GT(run.progressLines, 8u);
        EXPECT_GT(run.peakRssKb, 0);
    }
}

TEST_F(BenchSmoke, TheTableHasARowPerRunAndTheTargetsNameTheReimportAndThePreview) {
    const std::string table = MarkdownTable({Result()});
    for (const char* row : {"| 200 | first |", "| 200 | unchanged |", "| 200 | preview |", "| 200 | changed preview |",
                            "| 200 | changed |"})
        EXPECT_NE(table.find(row), std::string::npos) << row;
    std::vector<std::string> targets;
    for (const TargetCheck& check : CheckTargets({Result()})) {
        targets.push_back(check.target);
        // The saves of a first and a changed import do not depend on the machine.
        if (check.target.find("saves") != std::string::npos || check.target.find("fetches") != std::string::npos) {
            EXPECT_TRUE(check.met) << check.target << ": " << check.detail;
        }
    }
    for (const char* target : {"unchanged re-import writes nothing", "preview / unchanged re-import <= 1.2",
                               "first import fetches no element and saves each new element once",
                               "changed re-import saves each element it changes once",
                               "changed re-import saves each tagged value it changes once",
                               "changed re-import fetches no element it leaves unchanged",
                               "the add-in's share of the peak within"})
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                                [target](const std::string& name) { return name.starts_with(target); }))
            << target;
}

}  // namespace
}  // namespace quenrow::bench
