// The automation object "Doors.Application" of the simulated DOORS. RunStr runs whatever text
// arrives with the DXL interpreter; a script that DOORS would refuse or stop fails the call the
// way DOORS fails it, with DOORS's error text. The world can have the add-in's own five scripts
// carried out by their C++ reference instead (recognised by their text byte for byte).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Automation.h"
#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

inline constexpr const char* kAutomationClassName = "Doors.Application";

// Error numbers of the automation calls.
inline constexpr std::uint32_t kErrorDisconnected = 0x80010108u;  // the object has disconnected
inline constexpr std::uint32_t kErrorCallFailed = 0x800706BEu;    // the remote call failed
inline constexpr std::uint32_t kErrorDxl = 0x80020009u;           // the script raised an error
inline constexpr std::uint32_t kErrorServerNotReady = 0x80080005u;  // server execution failed

// The script id (101 to 104) whose resource text equals `dxl`, or 0.
int RecognizeScript(const std::string& dxl);

class DoorsApplication : public torvik::platform::DoorsAutomation {
public:
    explicit DoorsApplication(std::weak_ptr<WorldState> world) : world_(std::move(world)) {}
    void SetResult(const std::string& text) override;
    std::string Result() override;
    void RunStr(const std::string& dxl) override;

private:
    // Counts the call and raises the fault planned for it; the world, when the call goes on.
    WorldState& Call();
    std::weak_ptr<WorldState> world_;
    bool disconnected_ = false;
};

}  // namespace torvik::sim::doors
