// The hash of a map keyed by texts that is looked up by views of texts, without a copy.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace torvik {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace torvik
