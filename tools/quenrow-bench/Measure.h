// One size of the benchmark: a generated module in the simulated DOORS, a fresh stand-in model
// with a linked package and stored options, and three imports and two previews run as the menu
// runs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quenrow-bench/StageClock.h"
#include "sim/host/HostContext.h"

namespace quenrow::bench {

struct SizeOptions {
    std::size_t objects = 1000;
    std::size_t attributes = 5;  // user attributes, each mapped to a tagged value
    std::uint32_t seed = 1;
    double changedFraction = 0.1;  // of the objects changed, added and removed before the changed runs
    // The module's objects link to others of it (1.5 a object), and a link rule imports them.
    bool links = false;
    bool markSuspect = false;  // the link marks the relationships of changed elements as suspect
    // The imports' export runs script 103 in the DXL interpreter, as DOORS runs it, rather than in
    // its C++ carry-out.
    bool interpreter = false;
};

// The runs, in the order they run: the previews come right before the changed re-import, one
// of the module as it stands and one after its change.
enum class RunKind { First, Unchanged, Preview, ChangedPreview, Changed };
bool IsPreview(RunKind kind);
const char* RunName(RunKind kind);

struct RunResult {
    RunKind kind = RunKind::First;
    std::size_t objects = 0;  // in the module at the time of the run
    StageTimes stages;
    double probeMs = 0;          // the bench keeping the export file, inside `total`
    double bareParseMs = 0;      // libxml2 alone on this run's export file
    double snapshotQueryMs = 0;  // the host alone answering this run's snapshot queries
    std::uintmax_t exportBytes = 0;
    std::uintmax_t answerBytes = 0;  // the host's answers to the snapshot queries
    std::size_t progressLines = 0;
    std::size_t relationships = 0;  // in the model after the run
    std::size_t suspectMarks = 0;   // relationships marked suspect in the model after the run
    long peakRssKb = 0;  // the process's peak during the run
    // The process's resident set as the run starts: the simulated DOORS's module and the
    // stand-in model, which the add-in did not make.
    long startRssKb = 0;
    torvik::sim::CallCounts counts;
    // The add-in's own time: the whole run less DOORS's export and the bench's probe.
    double AddinMs() const { return stages.total - stages.exportRun - probeMs; }
    // The add-in's own share of the peak: what the run added to the process.
    long AddinPeakKb() const { return peakRssKb - startRssKb; }
};

// The host calls by kind, for whatever goes over all of them.
struct CountField {
    const char* name;
    std::int64_t torvik::sim::CallCounts::*member;
};
inline constexpr CountField kCountFields[] = {{"element fetches", &torvik::sim::CallCounts::elementFetches},
                                              {"element saves", &torvik::sim::CallCounts::elementSaves},
                                              {"tagged value saves", &torvik::sim::CallCounts::taggedValueSaves},
                                              {"package saves", &torvik::sim::CallCounts::packageSaves},
                                              {"queries", &torvik::sim::CallCounts::queries}};
// Not calls: how many distinct objects the calls reached.
inline constexpr CountField kReachFields[] = {
    {"elements saved", &torvik::sim::CallCounts::elementsSaved},
    {"elements fetched, not saved", &torvik::sim::CallCounts::elementsFetchedNotSaved},
    {"tagged values saved", &torvik::sim::CallCounts::taggedValuesSaved}};

struct SizeResult {
    std::size_t objects = 0;
    std::size_t attributes = 0;
    std::size_t changed = 0, added = 0, removed = 0;  // by the change before the changed runs
    std::vector<RunResult> runs;
};

// Throws std::runtime_error naming the run when an import does not complete; the desktop, the
// world and the model are gone again when it returns.
SizeResult MeasureSize(const SizeOptions& options);

// Starts the process's peak resident set afresh at its current size, so that the peak read after
// a run is the run's own, not that of a measurement before it. Throws std::runtime_error when
// the system cannot.
void ResetPeakRss();
// The process's peak resident set since the last ResetPeakRss (or its start), in KiB.
long PeakRssKb();
// The process's resident set now, in KiB.
long CurrentRssKb();

}  // namespace quenrow::bench
