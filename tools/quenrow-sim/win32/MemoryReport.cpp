#include "win32/MemoryReport.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>

namespace torvik::cli::win32 {
namespace {

// The private bytes (PagefileUsage) and their peak: Wine leaves PrivateUsage at 0.
PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

MemoryReport::MemoryReport(std::string who) : who_(std::move(who)), startBytes_(Counters().PagefileUsage) {}

MemoryReport::~MemoryReport() {
    const std::size_t peak = Counters().PeakPagefileUsage;
    std::fprintf(stderr, "memory %s: private at start %.1f MiB, peak %.1f MiB, growth %.1f MiB\n", who_.c_str(),
                 MiB(startBytes_), MiB(peak), MiB(peak > startBytes_ ? peak - startBytes_ : 0));
}

}  // namespace torvik::cli::win32
