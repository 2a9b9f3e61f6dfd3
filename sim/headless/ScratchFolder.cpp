#include "sim/headless/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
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

ScratchFolder::ScratchFolder() = default;

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const std::string& ScratchFolder::Path() {
    if (path_.empty()) {
        // A new folder with a name of its own: process ids come round again in a long run, and a
        // folder that an earlier process left behind must never be taken for this one's.
        std::string folder = (SystemTempFolder() / "quenrow-headless-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot create a folder in " +
                                                                        SystemTempFolder().string());
        path_ = folder + "/";
    }
    return path_;
}

}  // namespace torvik::headless::detail
