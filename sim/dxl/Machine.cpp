/*
 * Raises run-time failures as a Fault, following the caller links outwards from the innermost call
 * to collect the backtrace's lines.
 */
#include "sim/dxl/Machine.h"

namespace torvik::sim::dxl {

void Machine::Fail(std::string message) const {
    std::vector<int> lines;
    for (const CallRecord* call = calls; call != nullptr; call = call->caller) lines.push_back(call->line);
    throw Fault{std::move(message), line, std::move(lines)};
}

void Machine::RunLimitReached() const { Fail("execution cycle limit (" + std::to_string(runLimit_) + ") reached"); }

}  // namespace torvik::sim::dxl
