#include "import/IdIndex.h"

#include "common/AsciiCase.h"
#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {

void IdIndex::Add(const std::string& key, int row) {
    auto [at, added] = rows_.try_emplace(AsciiLower(key), Entry{key, row});
    if (added) return;
    std::string description = "The Object Identifier \"" + key + "\" occurs more than once";
    if (at->second.key != key) description += " (also as \"" + at->second.key + "\"; letter case is ignored)";
    throw Error(kErrDuplicateKey, "IdIndex.Add", description);
}

std::optional<int> IdIndex::Find(const std::string& key) const {
    auto at = rows_.find(AsciiLower(key));
    if (at == rows_.end()) return std::nullopt;
    return at->second.row;
}

}  // namespace torvik
