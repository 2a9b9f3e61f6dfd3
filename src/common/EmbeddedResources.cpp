// The library's resources where the build embeds them in the program (Linux): the catalogue is
// its source text, read by number.
#include "common/Catalogue.h"
#include "common/EmbeddedResourceTable.h"
#include "platform/LibraryResources.h"

namespace torvik::platform {

namespace {
constexpr std::string_view kCatalogueType = "STRINGS";
constexpr int kCatalogueId = 1;
}  // namespace

std::optional<std::string_view> LibraryResource(std::string_view type, int id) {
    for (const resources::Resource& resource : resources::AllResources())
        if (resource.type == type && resource.id == id) return resource.bytes;
    return std::nullopt;
}

std::optional<std::string> LibraryMessage(int id) {
    const std::optional<std::string_view> catalogue = LibraryResource(kCatalogueType, kCatalogueId);
    if (!catalogue) return std::nullopt;
    return FindCatalogueText(*catalogue, id);
}

}  // namespace torvik::platform
