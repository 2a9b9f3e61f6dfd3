#include "win32/MemoryReport.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace torvik::cli::win32 {
namespace {

// Often enough that no stage of an import passes unseen.
constexpr std::chrono::milliseconds kSamplePeriod{10};

// The private bytes now (PagefileUsage) and at their peak as the system tells it. Wine leaves
// PrivateUsage at 0 and answers the current bytes as the peak: the samples find the peak there.
PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

MemoryReport::MemoryReport(std::string who)
    : who_(std::move(who)), startBytes_(Counters().PagefileUsage), peakBytes_(startBytes_),
      sampler_([this] { Sample(); }) {}

void MemoryReport::Sample() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, kSamplePeriod, [this] { return stopping_; }))
        peakBytes_ = std::max(peakBytes_, static_cast<std::size_t>(Counters().PagefileUsage));
}

MemoryReport::~MemoryReport() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_one();
    sampler_.join();
    const PROCESS_MEMORY_COUNTERS counters = Counters();
    const std::size_t peak = std::max({peakBytes_, static_cast<std::size_t>(counters.PeakPagefileUsage),
                                       static_cast<std::size_t>(counters.PagefileUsage)});
    std::fprintf(stderr, "memory %s: private at start %.1f MiB, peak %.1f MiB, growth %.1f MiB\n", who_.c_str(),
                 MiB(startBytes_), MiB(peak), MiB(peak - std::min(peak, startBytes_)));
}

}  // namespace torvik::cli::win32
