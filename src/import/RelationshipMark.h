// The mark that makes a relationship the import's own: the first lines of its notes name the
// DOORS link it stands for (link module, target module, target object). A relationship
// without the mark is the user's and is never touched. Lines after the mark are free, for
// what later imports note on the relationship.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvik {

// A DOORS link as a relationship knows it; its source is the relationship's client.
struct LinkKey {
    std::string linkModule;
    std::string targetModule;
    std::int32_t targetNumber = 0;

    bool operator==(const LinkKey&) const = default;
};

// The notes of a relationship made for the link: three lines, each ended by CR LF.
std::string RelationshipMark(const LinkKey& link);
// The link that the notes mark, or nullopt for notes without the mark.
std::optional<LinkKey> ReadRelationshipMark(std::string_view notes);

}  // namespace torvik
