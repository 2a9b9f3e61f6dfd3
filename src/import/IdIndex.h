// A keyed index from DOORS identifier text to a row number. Keys compare without regard to
// letter case, by Unicode's simple case folding; a key may be added once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/TextPlaces.h"

namespace torvik {

class IdIndex {
public:
    // Throws torvik::Error, naming the identifier, when the key (letter case ignored) is
    // already present; the index is then unchanged.
    void Add(const std::string& key, int row);
    // Adds the key unless it is present (letter case ignored); answers the row it already has.
    std::optional<int> TryAdd(const std::string& key, int row);
    std::optional<int> Find(std::string_view key) const;
    std::size_t Size() const { return keys_.Size(); }
    void Reserve(std::size_t keys);

private:
    struct FoldedKeys {
        static std::size_t Hash(std::string_view key);
        static bool Equal(std::string_view a, std::string_view b);
    };
    // The key's place when it is present; else adds it.
    std::optional<std::size_t> Insert(const std::string& key, int row);

    TextPlaces<FoldedKeys> keys_;  // as first added
    std::vector<int> rows_;        // at the places of their keys
};

}  // namespace torvik
