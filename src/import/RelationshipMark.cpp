#include "import/RelationshipMark.h"

#include <charconv>

namespace torvik {

namespace {

constexpr std::string_view kLinkModuleKey = "DOORS link: ";
constexpr std::string_view kTargetModuleKey = "Target module: ";
constexpr std::string_view kTargetObjectKey = "Target object: ";
constexpr std::string_view kLineEnd = "\r\n";

// The rest of the line after the key, and `text` moved past the line; nullopt without the key.
// The host's XML answer may bring the line ends as LF alone, as an XML parser reads CR LF.
std::optional<std::string_view> TakeLine(std::string_view& text, std::string_view key) {
    if (!text.starts_with(key)) return std::nullopt;
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(key.size(), end - key.size());
    if (value.ends_with('\r')) value.remove_suffix(1);
    text.remove_prefix(end + 1);
    return value;
}

}  // namespace

std::string RelationshipMark(const LinkKey& link) {
    return std::string(kLinkModuleKey) + link.linkModule + std::string(kLineEnd) + std::string(kTargetModuleKey) +
           link.targetModule + std::string(kLineEnd) + std::string(kTargetObjectKey) +
           std::to_string(link.targetNumber) + std::string(kLineEnd);
}

std::optional<LinkKey> ReadRelationshipMark(std::string_view notes) {
    const std::optional<std::string_view> linkModule = TakeLine(notes, kLinkModuleKey);
    if (!linkModule) return std::nullopt;
    const std::optional<std::string_view> targetModule = TakeLine(notes, kTargetModuleKey);
    if (!targetModule) return std::nullopt;
    const std::optional<std::string_view> targetObject = TakeLine(notes, kTargetObjectKey);
    if (!targetObject) return std::nullopt;
    LinkKey link{std::string(*linkModule), std::string(*targetModule), 0};
    const char* end = targetObject->data() + targetObject->size();
    const auto [at, error] = std::from_chars(targetObject->data(), end, link.targetNumber);
    if (error != std::errc() || at != end || link.targetNumber <= 0) return std::nullopt;
    return link;
}

}  // namespace torvik
