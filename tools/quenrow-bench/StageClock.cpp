/*
 * Times an import's stages by listening to the desktop's refresh hook and noting when each known
 * step line first appears. A run is bracketed by Start and Stop, and Times then turns the gaps
 * between the noted moments into stage times. The hook calls Line while the import is running, so
 * work done there counts towards the stage being timed.
 */
#include "quenrow-bench/StageClock.h"

#include <stdexcept>

#include "common/Resources.h"
#include "platform/Forms.h"
#include "sim/headless/Headless.h"

namespace quenrow::bench {
namespace {

constexpr std::size_t kLastLinesKept = 6;
// The catalogue's step lines, in the order of Step; a preview ends on a line of its own.
constexpr std::array<int, kStepCount> kStepMessages = {132, 133, 134, 186, 188, 189, 137, 138};
constexpr int kPreviewCompleteMessage = 202;

}  // namespace

StageClock::StageClock() {
    for (std::size_t s = 0; s < kStepCount; ++s) texts_[s] = torvik::ResString(kStepMessages[s]);
}

// The hook holds this object's address, so it must be gone before the object is.
StageClock::~StageClock() { torvik::headless::Desktop().SetRefreshHook({}); }

void StageClock::Start(bool preview) {
    const std::size_t complete = static_cast<std::size_t>(Step::Complete);
    texts_[complete] = torvik::ResString(preview ? kPreviewCompleteMessage : kStepMessages[complete]);
    // Installed for each run, since a reset of the desktop drops its hooks.
    torvik::headless::Desktop().SetRefreshHook([this](const torvik::platform::Control& control) {
        // The names must be checked before the cast below, which does not verify that the control
        // is a list box.
        if (control.Name() != "List1" || control.Owner().Name() != "frmImport") return;
        const auto& list = static_cast<const torvik::platform::ListBox&>(control);
        if (!list.items.empty()) Line(list.items.back());
    });
    seen_ = {};
    stop_.reset();
    lines_ = 0;
    lastLines_.clear();
    start_ = Clock::now();
}

void StageClock::Stop() { stop_ = Clock::now(); }

void StageClock::Line(const std::string& text) {
    // The time is taken before any bookkeeping, so that storing and comparing the text does not
    // delay the moment noted.
    const Clock::time_point now = Clock::now();
    ++lines_;
    lastLines_.push_back(text);
    if (lastLines_.size() > kLastLinesKept) lastLines_.pop_front();
    // Only the first appearance of a step counts; lines that match no step are still counted and
    // kept among the last lines.
    for (std::size_t s = 0; s < kStepCount; ++s)
        if (!seen_[s] && text == texts_[s]) {
            seen_[s] = now;
            return;
        }
}

bool StageClock::Complete() const {
    for (const auto& moment : seen_)
        if (!moment) return false;
    return stop_.has_value();
}

StageTimes StageClock::Times(double exportMs, double probeMs) const {
    // Checked first because the lambdas below dereference the optional moments without looking.
    if (!Complete()) throw std::logic_error("the import did not show all its steps");
    auto at = [this](Step step) { return *seen_[static_cast<std::size_t>(step)]; };
    auto span = [&](Step from, Step to) { return MsBetween(at(from), at(to)); };
    StageTimes t;
    t.connect = MsBetween(start_, at(Step::CheckingModule));
    t.exportRun = exportMs;
    // The export runs between these two lines, so its time and the probe's are taken out: a gap of
    // 500 ms with 300 ms of export and 20 ms of probe leaves 180 ms. The total below still
    // contains both.
    t.read = span(Step::CheckingModule, Step::CheckingPackage) - exportMs - probeMs;
    t.snapshot = span(Step::CheckingPackage, Step::Comparing);
    t.compare = span(Step::Comparing, Step::ProcessingTrash);
    t.trash = span(Step::ProcessingTrash, Step::Synchronizing);
    t.sync = span(Step::Synchronizing, Step::Hierarchy);
    t.hierarchy = span(Step::Hierarchy, Step::UpdatingUi);
    t.ui = span(Step::UpdatingUi, Step::Complete);
    t.close = MsBetween(at(Step::Complete), *stop_);
    t.total = MsBetween(start_, *stop_);
    return t;
}

}  // namespace quenrow::bench
