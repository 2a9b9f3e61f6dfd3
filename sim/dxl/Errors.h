// The two ways a DXL script fails, each with the text that DOORS shows for it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace torvik::sim::dxl {

// The script was refused before it ran: nothing of it was executed.
class CompileError : public std::runtime_error {
public:
    // "-E- DXL: <Line:L> message (column C)" and DOORS's summary line.
    CompileError(int line, int column, const std::string& message);
    int line;
    int column;
};

// The script stopped while it ran.
class RuntimeError : public std::runtime_error {
public:
    // "-R-E- DXL: <Line:L> message", the backtrace of the calls that led there (innermost
    // first), and DOORS's closing line.
    RuntimeError(int line, const std::string& message, const std::vector<int>& callerLines);
    int line;
    std::string message;
};

}  // namespace torvik::sim::dxl
