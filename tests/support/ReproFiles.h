// Inputs that once made the add-in fail, kept in tests/repro as regression fixtures.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace torvik::testing_support {

// The file's bytes; the test run names the source tree in TORVIK_SOURCE_DIR.
inline std::string ReadReproFile(const std::string& name) {
    const char* root = std::getenv("TORVIK_SOURCE_DIR");
    if (!root) throw std::runtime_error("TORVIK_SOURCE_DIR is not set");
    std::ifstream in(std::filesystem::path(root) / "tests" / "repro" / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read tests/repro/" + name);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace torvik::testing_support
