// The values that host-facing operations answer: nothing, a text, a list of texts or a 32-bit
// integer. The host sees a list indexed from 1; its first item is element 0 here.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace torvik {

using Variant = std::variant<std::monostate, std::string, std::vector<std::string>, std::int32_t>;

}  // namespace torvik
