// Inputs that once made the add-in or the command line fail, kept in tests/hostile-inputs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace torvik::testing_support {

inline std::string HostileInput(const std::string& name) {
    const char* source = std::getenv("TORVIK_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "TORVIK_SOURCE_DIR is not set";
    std::ifstream in(std::string(source == nullptr ? "." : source) + "/tests/hostile-inputs/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace torvik::testing_support
