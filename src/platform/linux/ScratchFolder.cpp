/*
 * Names a temporary folder by process id and a counter, creates it when its path is first asked
 * for, and removes it with its contents on destruction, the flag set by Path telling the
 * destructor whether there is anything to remove.
 */
#include "platform/linux/ScratchFolder.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace torvik::headless::detail {

namespace fs = std::filesystem;

namespace {

fs::path SystemTempFolder() {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : folder;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // The process id keeps processes apart, the counter desktops of one process.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = SystemTempFolder() / ("quenrow-headless-" + std::to_string(getpid()) +
                                                  "-" + std::to_string(counter++));
    // The closing slash lets a file name be appended to the path as it is.
    path_ = folder.string() + "/";
}

ScratchFolder::~ScratchFolder() {
    if (!created_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const std::string& ScratchFolder::Path() {
    if (!created_) {
        std::error_code ignored;
        fs::create_directories(path_, ignored);
        created_ = true;
    }
    return path_;
}

}  // namespace torvik::headless::detail
