// The input of a fuzz target as text, and the way a target reports a broken rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace torvik::fuzz {

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Ends the run as a finding: libFuzzer keeps the input that broke the rule.
[[noreturn]] inline void Fail(const std::string& rule, const std::string& detail) {
    std::fprintf(stderr, "broken rule: %s\n", rule.c_str());
    std::fwrite(detail.data(), 1, detail.size(), stderr);  // the detail may hold NUL bytes
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace torvik::fuzz
