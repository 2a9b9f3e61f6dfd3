#include "import/IdIndex.h"

#include <cstdint>

#include "platform/Error.h"

namespace torvik {
namespace {

// The automation runtime's number for a key that a collection already holds.
constexpr std::uint32_t kErrDuplicateKey = 457;

std::string Folded(const std::string& key) {
    std::string folded = key;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

}  // namespace

void IdIndex::Add(const std::string& key, int row) {
    auto [at, added] = rows_.try_emplace(Folded(key), Entry{key, row});
    if (added) return;
    std::string description = "The Object Identifier \"" + key + "\" occurs more than once";
    if (at->second.key != key) description += " (also as \"" + at->second.key + "\"; letter case is ignored)";
    throw Error(kErrDuplicateKey, "IdIndex.Add", description);
}

std::optional<int> IdIndex::Find(const std::string& key) const {
    auto at = rows_.find(Folded(key));
    if (at == rows_.end()) return std::nullopt;
    return at->second.row;
}

}  // namespace torvik
