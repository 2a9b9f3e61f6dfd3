// A keyed index from DOORS identifier text to a row number. Keys compare without regard to
// letter case, by Unicode's simple case folding; a key may be added once.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace torvik {

class IdIndex {
public:
    // Throws torvik::Error, naming the identifier, when the key (letter case ignored) is
    // already present; the index is then unchanged.
    void Add(const std::string& key, int row);
    // Adds the key unless it is present (letter case ignored); answers the row it already has.
    std::optional<int> TryAdd(const std::string& key, int row);
    void Reserve(std::size_t keys) { rows_.reserve(keys); }
    std::optional<int> Find(const std::string& key) const;
    std::size_t Size() const { return rows_.size(); }

private:
    // Hash and equality that fold letter case as they go, so lookups fold no copy.
    struct FoldedHash {
        std::size_t operator()(const std::string& key) const noexcept;
    };
    struct FoldedEqual {
        bool operator()(const std::string& a, const std::string& b) const noexcept;
    };
    std::unordered_map<std::string, int, FoldedHash, FoldedEqual> rows_;  // keys as first added
};

}  // namespace torvik
