#include "import/IdIndex.h"

#include "common/CaseFolding.h"
#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {

std::size_t IdIndex::FoldedHash::operator()(const std::string& key) const noexcept { return HashFolded(key); }

bool IdIndex::FoldedEqual::operator()(const std::string& a, const std::string& b) const noexcept {
    return EqualsFolded(a, b);
}

void IdIndex::Add(const std::string& key, int row) {
    auto [at, added] = rows_.try_emplace(key, row);
    if (added) return;
    std::string description = "The Object Identifier \"" + key + "\" occurs more than once";
    if (at->first != key) description += " (also as \"" + at->first + "\"; letter case is ignored)";
    throw Error(kErrDuplicateKey, "IdIndex.Add", description);
}

std::optional<int> IdIndex::TryAdd(const std::string& key, int row) {
    auto [at, added] = rows_.try_emplace(key, row);
    if (added) return std::nullopt;
    return at->second;
}

std::optional<int> IdIndex::Find(const std::string& key) const {
    auto at = rows_.find(key);
    if (at == rows_.end()) return std::nullopt;
    return at->second;
}

}  // namespace torvik
