/*
 * Formats the complete report of a compile or run-time failure in the exception's constructor, so
 * what() returns it ready to show while the position stays available in fields.
 */
#include "sim/dxl/Errors.h"

namespace torvik::sim::dxl {

namespace {

std::string LineTag(int line) { return "<Line:" + std::to_string(line) + ">"; }

std::string CompileText(int line, int column, const std::string& message) {
    return "-E- DXL: " + LineTag(line) + " " + message + " (column " + std::to_string(column) +
           ")\n-I- DXL: all done with 1 error and 0 warnings";
}

// Prints callerLines in the order given, so they must arrive innermost first, the reverse of
// Machine::callLines. An empty list drops the Backtrace heading too.
std::string RuntimeText(int line, const std::string& message, const std::vector<int>& callerLines) {
    std::string text = "-R-E- DXL: " + LineTag(line) + " " + message;
    if (!callerLines.empty()) {
        text += "\nBacktrace:";
        for (const int caller : callerLines) text += "\n\t" + LineTag(caller);
    }
    return text + "\n-I- DXL: execution halted";
}

}  // namespace

CompileError::CompileError(int atLine, int atColumn, const std::string& message)
    : std::runtime_error(CompileText(atLine, atColumn, message)), line(atLine), column(atColumn) {}

RuntimeError::RuntimeError(int atLine, const std::string& text, const std::vector<int>& callerLines)
    : std::runtime_error(RuntimeText(atLine, text, callerLines)), line(atLine), message(text) {}

}  // namespace torvik::sim::dxl
