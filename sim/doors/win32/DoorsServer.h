// The simulated DOORS as a COM server: while a DoorsServer lives, "Doors.Application" is
// registered in the registry (ProgID and CLSID) and its class object is registered with COM in
// this process, so that an add-in creates it by ProgID as it creates the real one. Each object
// comes from the world and is reached through IDispatch by the members Result and RunStr.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/Automation.h"
#include "sim/win32/RegisteredClass.h"

namespace torvik::sim::doors::win32 {

// The class id of the simulated "Doors.Application".
inline constexpr CLSID kDoorsApplicationClsid = {
    0xd90983de, 0xa1ac, 0x45f8, {0xb2, 0xfe, 0x9d, 0x87, 0xa8, 0x81, 0x99, 0x33}};

// Makes one automation object; throws torvik::Error, whose number CreateInstance answers, when
// the server cannot serve one yet.
using AutomationFactory = std::function<std::shared_ptr<torvik::platform::DoorsAutomation>()>;

class DoorsServer {
public:
    // Throws torvik::Error when the class cannot be registered.
    explicit DoorsServer(AutomationFactory factory);
    ~DoorsServer();  // revokes the class object and removes the class's keys
    DoorsServer(const DoorsServer&) = delete;
    DoorsServer& operator=(const DoorsServer&) = delete;

private:
    std::optional<sim::win32::RegisteredClass> class_;
};

// The automation object as an IDispatch, with one reference for the caller.
IDispatch* NewDoorsDispatch(std::shared_ptr<torvik::platform::DoorsAutomation> automation);

}  // namespace torvik::sim::doors::win32
