/*
 * Maps identifier texts to rows through two parallel stores: keys_ gives a new key its place and
 * rows_ holds the row at that same place, so both grow together in Insert, which Add and TryAdd
 * share.
 */
#include "import/IdIndex.h"

#include "common/CaseFolding.h"
#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {

// Must agree with Equal: keys that compare equal need the same hash, or a lookup would miss them.
std::size_t IdIndex::FoldedKeys::Hash(std::string_view key) { return HashFolded(key); }

bool IdIndex::FoldedKeys::Equal(std::string_view a, std::string_view b) { return EqualsFolded(a, b); }

void IdIndex::Reserve(std::size_t keys) {
    keys_.Reserve(keys);
    rows_.reserve(keys);
}

std::optional<std::size_t> IdIndex::Insert(const std::string& key, int row) {
    const std::optional<std::size_t> present = keys_.Insert(key);
    // A row pushed for a present key would shift the rows of keys added later.
    if (!present) rows_.push_back(row);
    return present;
}

void IdIndex::Add(const std::string& key, int row) {
    const std::optional<std::size_t> present = Insert(key, row);
    if (!present) return;
    const std::string& first = keys_.Key(*present);
    std::string description = "The Object Identifier \"" + key + "\" occurs more than once";
    // Adding "ab1" after "AB1" fails with both spellings named.
    if (first != key) description += " (also as \"" + first + "\"; letter case is ignored)";
    throw Error(kErrDuplicateKey, "IdIndex.Add", description);
}

std::optional<int> IdIndex::TryAdd(const std::string& key, int row) {
    const std::optional<std::size_t> present = Insert(key, row);
    if (!present) return std::nullopt;
    return rows_[*present];
}

std::optional<int> IdIndex::Find(std::string_view key) const {
    const std::optional<std::size_t> place = keys_.Find(key);
    if (!place) return std::nullopt;
    return rows_[*place];
}

}  // namespace torvik
