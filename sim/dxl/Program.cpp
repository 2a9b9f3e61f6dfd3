/*
 * Executes a compiled program's top-level statements in order on a fresh Machine, rethrowing a
 * Fault as RuntimeError with its line, message and call lines.
 */
#include "sim/dxl/Program.h"

#include "sim/dxl/Errors.h"

namespace torvik::sim::dxl {

void Run(const Program& program, HostContext& host) {
    Machine machine(host, program.globals, program.runLimit);
    try {
        for (const StmtPtr& statement : program.statements) statement->Exec(machine);
    } catch (const HaltSignal&) {
    } catch (const Fault& fault) {
        throw RuntimeError(fault.line, fault.message, fault.callLines);
    }
}

}  // namespace torvik::sim::dxl
