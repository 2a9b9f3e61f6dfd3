// The process's private memory over a stretch of its run, for the measurements of a large import.
#pragma once

#include <cstddef>
#include <string>

namespace torvik::cli::win32 {

class MemoryReport {
public:
    // Notes the private memory now; `who` names the process in the report.
    explicit MemoryReport(std::string who);
    // Prints "memory WHO: private at start N MiB, peak M MiB, growth M-N MiB" to standard error.
    ~MemoryReport();
    MemoryReport(const MemoryReport&) = delete;
    MemoryReport& operator=(const MemoryReport&) = delete;

private:
    std::string who_;
    std::size_t startBytes_;
};

}  // namespace torvik::cli::win32
