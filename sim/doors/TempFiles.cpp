/*
 * Counts world.exportFiles up, padded to six digits (7 gives dxl000007), until no such file
 * exists; surroundings must be set and the folder end in a separator.
 */
#include "sim/doors/TempFiles.h"

#include <filesystem>

namespace torvik::sim::doors {

std::string NewTempFileName(WorldState& world) {
    const std::string folder = world.surroundings->tempFolder();
    std::string path;
    do {
        std::string counter = std::to_string(++world.exportFiles);
        path = folder + "dxl" + std::string(counter.size() < 6 ? 6 - counter.size() : 0, '0') + counter;
    } while (std::filesystem::exists(path));
    return path;
}

}  // namespace torvik::sim::doors
