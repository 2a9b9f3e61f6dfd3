// The process's private memory over a stretch of its run, for the measurements of a large import.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace torvik::cli::win32 {

class MemoryReport {
public:
    // Notes the private memory now and follows it; `who` names the process in the report.
    explicit MemoryReport(std::string who);
    // Prints "memory WHO: private at start N MiB, peak M MiB, growth M-N MiB" to standard error.
    ~MemoryReport();
    MemoryReport(const MemoryReport&) = delete;
    MemoryReport& operator=(const MemoryReport&) = delete;

private:
    void Sample();

    std::string who_;
    std::size_t startBytes_;
    std::size_t peakBytes_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread sampler_;
};

}  // namespace torvik::cli::win32
