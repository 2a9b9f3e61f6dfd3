// quenrow-bench: the import benchmark. For each size it generates a module in the simulated
// DOORS, imports it into a fresh stand-in model three times as the menu does (first import,
// unchanged re-import, re-import after a tenth of the objects changed, were added and were
// removed) and previews the last two, prints a Markdown table of the stages, memory and host calls, and checks the
// targets for the largest size. Exit code 0: every target met; 1: a target missed; 2: a run
// failed or the arguments were wrong.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <vector>

#include "quenrow-bench/ChildProcess.h"
#include "quenrow-bench/EngineRatio.h"
#include "quenrow-bench/LinksReport.h"
#include "quenrow-bench/Measure.h"
#include "quenrow-bench/Median.h"
#include "quenrow-bench/Report.h"
#include "quenrow-bench/SuspectReport.h"

namespace {

constexpr int kTargetMissed = 1;
constexpr int kRunFailed = 2;

// --export-only: the export of each size by both engines, the imports left out.
int ReportExportEngines(const std::vector<std::size_t>& sizes, quenrow::bench::SizeOptions options, int repeat) {
    using namespace quenrow::bench;
    // The list must hold at least one size, because the result of max_element is dereferenced
    // without a test; main starts from four defaults.
    const std::size_t largest = *std::max_element(sizes.begin(), sizes.end());
    // Only the largest size decides the exit code, wherever it stands in the list: with
    // 1000,300000,10000 the ratio kept is that of 300000. If that size is listed twice, the later
    // measurement counts.
    double largestRatio = 0;
    for (std::size_t objects : sizes) {
        options.objects = objects;
        std::vector<EngineTimes> repetitions;
        for (int r = 1; r <= repeat; ++r) {
            // Progress goes to stderr, so that stdout holds only the results and can be redirected
            // to a file.
            std::cerr << "exporting " << objects << " objects, " << options.attributes << " attributes (" << r << " of "
                      << repeat << ")..." << std::endl;
            repetitions.push_back(MeasureExportEngines(options));
        }
        const EngineTimes times = MedianOf(repetitions);
        std::cout << EngineLine(objects, times) << ".\n";
        if (objects == largest) largestRatio = times.Ratio();
    }
    // A ratio exactly at the limit still meets the target.
    return largestRatio <= kInterpreterLimit ? 0 : kTargetMissed;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quenrow::bench;
    CLI::App app{"The import benchmark: three imports and two previews per module size, their stages, memory and host calls"};
    std::vector<std::size_t> sizes = {1000, 10000, 100000, 300000};
    SizeOptions options;
    bool inProcess = false;
    int repeat = 1;
    // The delimiter lets one argument carry several sizes, so "--sizes 1000,5000" replaces the
    // four defaults with two. A size of 0 is refused while parsing, before anything is measured.
    app.add_option("-n,--sizes", sizes, "module sizes in objects")->delimiter(',')->check(CLI::PositiveNumber);
    app.add_option("-k,--attributes", options.attributes, "user attributes, each mapped to a tagged value")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the generated module and its changes")->capture_default_str();
    app.add_option("-r,--repeat", repeat, "measure each size this many times and report the medians")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_flag("--links", options.links,
                 "links in the generated module (0 to 3 a object, 1.5 on average) and a link rule that imports "
                 "them: the links stage's figures and targets follow the table");
    bool suspect = false;
    app.add_flag("--suspect", suspect,
                 "with --links's links, each size measured again with the link marking the relationships of "
                 "changed elements as suspect: the changed re-imports compared follow the table");
    app.add_flag("--in-process", inProcess,
                 "measure every size in this process (for a profiler)");
    app.add_flag("--interpreter", options.interpreter,
                 "the imports run the export in the DXL interpreter, as DOORS runs script 103, rather than in its "
                 "C++ carry-out");
    bool exportOnly = false;
    app.add_flag("--export-only", exportOnly,
                 "only the export of each size by script 103, in the DXL interpreter and in its C++ carry-out, in this "
                 "process; exit code 0 when the largest is within the interpreter's limit");
    // The macro returns from main itself after --help or a parse error, so nothing below runs with
    // options that were only partly read.
    CLI11_PARSE(app, argc, argv);

    // This path ends the run before --suspect can switch the links on and before any import is
    // measured.
    if (exportOnly) {
        try {
            return ReportExportEngines(sizes, options, repeat);
        } catch (const std::exception& error) {
            std::cerr << "quenrow-bench: " << error.what() << '\n';
            return kRunFailed;
        }
    }

    // Marking works on the relationships that come from links, so --suspect brings --links with
    // it. This has to happen before the loop, which copies the options for each run, and it also
    // switches on the links table and its checks further down.
    if (suspect) options.links = true;
    // With --suspect this list and the next grow in step, one entry per size in the order of the
    // sizes, so entries at the same position belong to the same size and can be compared.
    std::vector<SizeResult> results;
    std::vector<SizeResult> marked;  // with --suspect: the same sizes with the marking on
    // One handler covers the whole series: a failure at the third size also discards the first
    // two, since no table is printed until every size has been measured.
    try {
        for (std::size_t objects : sizes) {
            options.objects = objects;
            // Without --suspect the list holds only false and each size is measured once per
            // repetition. With it, the unmarked runs come first and the marked ones follow: two
            // sizes and --repeat 3 make 2 x 2 x 3 = 12 measurements.
            for (const bool markSuspect : suspect ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
                // The copy keeps the marking out of the shared options, which are copied again for
                // the export comparison after the loop.
                SizeOptions run = options;
                run.markSuspect = markSuspect;
                std::vector<SizeResult> repetitions;
                for (int r = 1; r <= repeat; ++r) {
                    std::cerr << "measuring " << objects << " objects, " << options.attributes << " attributes"
                              << (markSuspect ? ", marking suspect relationships" : "") << " (" << r << " of "
                              << repeat << ")..." << std::endl;
                    // A process's peak memory never falls, so each measurement gets a child
                    // process of its own by default. With --in-process, a small size measured
                    // after a large one can report the peak of the large one.
                    repetitions.push_back(inProcess ? MeasureSize(run) : MeasureSizeInChild(run));
                }
                (markSuspect ? marked : results).push_back(MedianOf(repetitions));
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "quenrow-bench: " << error.what() << '\n';
        return kRunFailed;
    }

    // The table is written before the engines are compared, so a failure in that comparison still
    // leaves the import figures on stdout.
    std::cout << MarkdownTable(results) << '\n';
    std::cout << "Times in ms of wall time" << (repeat > 1 ? ", each the median of the repetitions" : "")
              << "; peak RSS is the process's peak during the run; host calls are those of the run alone.\n\n";
    // The export of the largest module, by the interpreter and by the carry-out, in this run.
    SizeOptions largest = options;
    // The loop left the last size in options.objects, which need not be the largest: after --sizes
    // 300000,1000 it holds 1000.
    largest.objects = *std::max_element(sizes.begin(), sizes.end());
    EngineTimes engines;
    try {
        // This comparison is made once, in this process, whatever --repeat and --in-process say.
        engines = MeasureExportEngines(largest);
    } catch (const std::exception& error) {
        std::cerr << "quenrow-bench: " << error.what() << '\n';
        return kRunFailed;
    }
    std::cout << EngineLine(largest.objects, engines) << " (the imports above run the export with the "
              << (options.interpreter ? "interpreter" : "carry-out") << ").\n\n";
    // The checks of the links and of the marking are appended to this list, so one loop prints
    // them all and one result covers them.
    std::vector<TargetCheck> checks = CheckTargets(results);
    if (options.links) {
        std::cout << "The links stage:\n\n" << LinksTable(results) << '\n';
        for (TargetCheck& check : CheckLinkTargets(results)) checks.push_back(std::move(check));
    }
    if (suspect) {
        std::cout << "Marking suspect relationships:\n\n" << SuspectTable(results, marked) << '\n';
        for (TargetCheck& check : CheckSuspectTargets(results, marked)) checks.push_back(std::move(check));
    }
    bool allMet = true;
    for (const TargetCheck& check : checks) {
        // The loop goes on after a miss, so that every target is reported with its detail and not
        // only the first one missed.
        allMet = allMet && check.met;
        std::cout << (check.met ? "- met: " : "- MISSED: ") << check.target << ": " << check.detail << '\n';
    }
    std::cout << (allMet ? "\nAll targets met.\n" : "\nA target was missed.\n");
    return allMet ? 0 : kTargetMissed;
}
