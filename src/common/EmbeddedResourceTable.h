// The resources that the Linux build embeds from src/resources (cmake/EmbedResources.cmake).
#pragma once

#include <string_view>
#include <vector>

namespace torvik::resources {

struct Resource {
    std::string_view type;
    int id;
    std::string_view bytes;
};

const std::vector<Resource>& AllResources();

}  // namespace torvik::resources
