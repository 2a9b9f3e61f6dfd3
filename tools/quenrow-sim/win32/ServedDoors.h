// The simulated DOORS served from this process: its clock started with the real one, its
// "Doors.Application" registered with COM and its windows real top-level windows.
#pragma once

#include "sim/doors/World.h"
#include "sim/doors/win32/DoorsServer.h"
#include "sim/doors/win32/DoorsWindowSet.h"

namespace torvik::cli::win32 {

class ServedDoors {
public:
    // `world` must outlive this.
    explicit ServedDoors(::torvik::sim::doors::World& world);

private:
    ::torvik::sim::doors::win32::DoorsServer server_;
    ::torvik::sim::doors::win32::DoorsWindowSet windows_;
};

}  // namespace torvik::cli::win32
