// The stages of one import, read from the moments at which the progress window showed its
// step lines. The window repaints its list after every line; the desktop's refresh hook sees
// each repaint as it happens, so nothing in the add-in is touched.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "quenrow-bench/Stopwatch.h"

namespace quenrow::bench {

// The step lines of an import, in the order in which they come.
enum class Step {
    CheckingModule,   // "Checking contents of DOORS module": the export, then the reading
    CheckingPackage,  // "Checking OV package contents": the snapshot
    Comparing,        // "Comparing...": the Trash Can and the index of the records
    ProcessingTrash,  // "Processing Trash...": archive and restore
    Synchronizing,    // "Synchronizing documents...": changed values and new elements
    Hierarchy,        // "Updating Hierarchy...": parents and positions
    Links,            // "Importing links...": only with link rules
    UpdatingUi,       // "Updating OV UI": the host's view of the package
    Complete,         // "*** Import Complete ***", or a preview's own closing line
};
inline constexpr std::size_t kStepCount = 9;

// Wall times of one import, in milliseconds.
struct StageTimes {
    double connect = 0;    // from the start to the export: connection, options check, rules
    double exportRun = 0;  // the export script inside DOORS
    double read = 0;       // reading the export file, less the export
    double snapshot = 0;   // the package snapshot
    double compare = 0;    // the Trash Can and the index of the records
    double trash = 0;      // archive and restore
    double sync = 0;       // changed values and new elements
    double hierarchy = 0;  // parents, positions and the offer of exclusions
    double links = 0;      // the links stage (0 without link rules); not a column of the table
    double ui = 0;         // the host's view of the package
    double close = 0;      // from the last line to the window's close: the summary boxes
    double total = 0;      // the whole transfer as the menu runs it
};

// The stages by name, in the order of the import, for whatever goes over all of them. The
// work on the module is held to linear growth; the connection and the window's close are
// shown for completeness only.
struct StageField {
    const char* name;
    double StageTimes::*member;
    bool heldLinear;
};
inline constexpr StageField kStageFields[] = {
    {"connect", &StageTimes::connect, false}, {"export", &StageTimes::exportRun, true},
    {"read", &StageTimes::read, true},        {"snapshot", &StageTimes::snapshot, true},
    {"compare", &StageTimes::compare, true},  {"trash", &StageTimes::trash, true},
    {"sync", &StageTimes::sync, true},        {"hierarchy", &StageTimes::hierarchy, true},
    {"ui", &StageTimes::ui, true},            {"close", &StageTimes::close, false},
    {"total", &StageTimes::total, true}};

// Listens to the progress window's repaints from construction to destruction.
class StageClock {
public:
    StageClock();
    ~StageClock();
    StageClock(const StageClock&) = delete;
    StageClock& operator=(const StageClock&) = delete;

    // The run, an import or its preview, starts now: the moments seen so far are forgotten.
    void Start(bool preview);
    // The run has ended now.
    void Stop();
    // Every step seen, the links stage's where the run has link rules, and the run stopped.
    bool Complete() const;
    // The times between the steps; the export's own time (and the bench's cost of keeping its
    // file) is taken out of the reading stage. Requires Complete().
    StageTimes Times(double exportMs, double probeMs) const;
    // The lines shown, every one counted; the last few kept for reports of a failed run.
    std::size_t Lines() const { return lines_; }
    const std::deque<std::string>& LastLines() const { return lastLines_; }

private:
    void Line(const std::string& text);

    std::array<std::string, kStepCount> texts_;
    std::array<std::optional<Clock::time_point>, kStepCount> seen_;
    Clock::time_point start_;
    std::optional<Clock::time_point> stop_;
    std::size_t lines_ = 0;
    std::deque<std::string> lastLines_;
};

}  // namespace quenrow::bench
