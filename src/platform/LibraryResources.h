// The library's own resources: the message catalogue's texts and the custom resources ("DXL",
// "SQL"). Linux embeds them in the program; Windows reads them from the library module.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvik::platform {

// The text of catalogue message `id`, or nothing when the catalogue has no such number.
std::optional<std::string> LibraryMessage(int id);
// The bytes of the resource of that type and id, or nothing; they live as long as the library.
std::optional<std::string_view> LibraryResource(std::string_view type, int id);

}  // namespace torvik::platform
