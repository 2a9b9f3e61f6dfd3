// A DXL script compiled against a library of built-ins, and its run. A script outside the
// subset is refused whole by Compile; nothing of it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "sim/dxl/Ast.h"
#include "sim/dxl/Library.h"

namespace torvik::sim::dxl {

// DOORS's execution-cycle limit when the script sets none with `pragma runLim`.
inline constexpr std::int64_t kDefaultRunLimit = 1000000;

struct Program {
    std::vector<std::unique_ptr<Function>> functions;
    std::vector<StmtPtr> statements;  // the top level, in order
    std::size_t globals = 0;
    std::int64_t runLimit = kDefaultRunLimit;  // 0: none
};

// Throws CompileError. The library must outlive the program.
Program Compile(std::string_view source, const Library& library);

// Runs the top level to its end or to `halt`; throws RuntimeError.
void Run(const Program& program, HostContext& host);

}  // namespace torvik::sim::dxl
