/*
 * Looks up modules by exact name and reads the window state off the timeline at the time elapsed
 * since the start.
 */
#include "sim/doors/WorldState.h"

#include "sim/doors/DoorsWindows.h"

namespace torvik::sim::doors {

Module* WorldState::FindModule(std::string_view fullName) {
    for (Module& module : modules)
        if (module.fullName == fullName) return &module;
    return nullptr;
}

std::uint32_t WorldState::ElapsedMs() const {
    // Unsigned subtraction survives one wrap of the clock: started at 4294967290 and now at 10
    // gives 16.
    return surroundings ? surroundings->now() - startedAtMs : 0;
}

WindowState WorldState::StateNow() const { return StateAt(timeline, ElapsedMs()); }

}  // namespace torvik::sim::doors
