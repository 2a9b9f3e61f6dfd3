// A world file of the simulated DOORS, through its reader: a file that cannot be used is a
// WorldError, never another exception.
#include "fuzz/FuzzInput.h"
#include "sim/doors/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        torvik::sim::doors::World::FromText(torvik::fuzz::AsText(data, size));
    } catch (const torvik::sim::doors::WorldError&) {
    }
    return 0;
}
