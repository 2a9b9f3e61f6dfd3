// The simulated DOORS in a process of its own, as DOORS runs beside the modelling tool: unless
// --doors-in-process is given, quenrow-sim.exe starts itself as `doors-server` on the same world options.
// That process serves "Doors.Application", shows DOORS's windows and hands every script run's
// event line back to the command line, which prints it in its place among its own; the add-in
// reaches DOORS across the processes through COM's marshalling of IDispatch.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <optional>
#include <string>

#include "Session.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/UniqueHandle.h"

namespace torvik::cli::win32 {

// The class of the object through which the command line reaches DOORS's process.
inline constexpr CLSID kDoorsControlClsid = {
    0x4c7a27af, 0xbe54, 0x4469, {0xae, 0x65, 0xe0, 0x63, 0x7b, 0x5c, 0x2c, 0x29}};

// The command `doors-server`: serves the world of the options until the process of `client`
// quits it or ends; `ready` is set once DOORS serves.
void ServeDoors(const GlobalOptions& options, HANDLE ready, HANDLE client);

class DoorsProcess final : public SeparateDoors {
public:
    // Starts DOORS's process on the world that the options name and waits until it serves; its
    // events print through `session`. A process that ends first fails with a ScriptError (the
    // process said why on standard error).
    DoorsProcess(const GlobalOptions& options, Session& session);
    ~DoorsProcess() override;  // quits the process and waits for its end
    DoorsProcess(const DoorsProcess&) = delete;
    DoorsProcess& operator=(const DoorsProcess&) = delete;

    bool ListsAsOpen(const std::string& modulePath) override;
    std::size_t ScriptRuns(int script) override;
    void ChangeDemoWorld(const std::string& change) override;

private:
    torvik::win32::UniqueKernelHandle process_;
    std::optional<torvik::win32::DispatchObject> control_;
};

}  // namespace torvik::cli::win32
