#include "win32/ServedDoors.h"

#include <filesystem>
#include <string>

namespace torvik::cli::win32 {
namespace {

// DOORS's windows catch up with the timeline this often while any message loop runs.
constexpr UINT kWindowPeriodMs = 20;

std::string TempFolderWithSeparator() {
    std::string folder = std::filesystem::temp_directory_path().string();
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// The clock starts before the server and the windows, which read it.
::torvik::sim::doors::World& Started(::torvik::sim::doors::World& world) {
    world.Start([] { return static_cast<std::uint32_t>(GetTickCount()); }, TempFolderWithSeparator);
    return world;
}

}  // namespace

ServedDoors::ServedDoors(::torvik::sim::doors::World& world)
    : server_([&world = Started(world)] { return world.NewAutomationObject(); }),
      windows_([&world] { return world.StateNow(); }, kWindowPeriodMs) {}

}  // namespace torvik::cli::win32
