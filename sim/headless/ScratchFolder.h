// A folder of its own under the system's temporary folder, made on first use and removed with
// the object, so that headless runs leave nothing behind and never share files.
#pragma once

#include <string>

namespace torvik::headless::detail {

class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // The folder's path with its trailing separator; the folder exists once this returns.
    const std::string& Path();

private:
    std::string path_;  // empty until the folder is made
};

}  // namespace torvik::headless::detail
