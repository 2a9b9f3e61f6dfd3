#include "import/IdIndex.h"

#include <cstdint>

#include "common/AsciiCase.h"
#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {

std::size_t IdIndex::FoldedHash::operator()(const std::string& key) const noexcept {
    // FNV-1a over the lower-cased bytes, in 64 bits on every target.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool IdIndex::FoldedEqual::operator()(const std::string& a, const std::string& b) const noexcept {
    return EqualsNoCase(a, b);
}

void IdIndex::Add(const std::string& key, int row) {
    auto [at, added] = rows_.try_emplace(key, row);
    if (added) return;
    std::string description = "The Object Identifier \"" + key + "\" occurs more than once";
    if (at->first != key) description += " (also as \"" + at->first + "\"; letter case is ignored)";
    throw Error(kErrDuplicateKey, "IdIndex.Add", description);
}

std::optional<int> IdIndex::Find(const std::string& key) const {
    auto at = rows_.find(key);
    if (at == rows_.end()) return std::nullopt;
    return at->second;
}

}  // namespace torvik
