// A keyed index from DOORS identifier text to a row number. Keys compare without regard to
// letter case, by Unicode's simple case folding; a key may be added once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class IdIndex {
public:
    // Throws torvik::Error, naming the identifier, when the key (letter case ignored) is
    // already present; the index is then unchanged.
    void Add(const std::string& key, int row);
    // Adds the key unless it is present (letter case ignored); answers the row it already has.
    std::optional<int> TryAdd(const std::string& key, int row);
    std::optional<int> Find(std::string_view key) const;
    std::size_t Size() const { return keys_.size(); }
    void Reserve(std::size_t keys);

private:
    // The keys lie in one array, found through an open-addressed table of their places: an
    // index of a module's 100,000 identifiers is a few blocks, not a node per key.
    struct Slot {
        std::uint32_t entry = 0;  // 0: free; else the key's place in keys_ plus 1
        std::uint32_t hash = 0;   // the folded key's hash, which also places the slot
    };
    static std::uint32_t Hash(std::string_view key);
    // The slot of the key, or the free slot where it belongs.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const;
    // The key's place in keys_ when it is present; else adds it.
    std::optional<std::size_t> Insert(const std::string& key, int row);
    void Rehash(std::size_t slots);

    std::vector<std::string> keys_;  // as first added
    std::vector<int> rows_;
    std::vector<Slot> slots_;        // a power of two of them, at most three quarters in use
};

}  // namespace torvik
