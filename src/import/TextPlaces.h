// Texts numbered in the order they were first added, found through an open-addressed table of
// their places: 100,000 keys are a few blocks, not a node each, and a lookup is one probe
// into a flat array. The rule of `Keys` says which texts are the same key.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// Texts that are the same key when they are the same bytes.
struct ExactKeys {
    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    static bool Equal(std::string_view a, std::string_view b) { return a == b; }
};

template <typename Keys>
class TextPlaces {
public:
    // The key's place when it is present; else adds it at place Size() and answers none.
    std::optional<std::size_t> Insert(std::string_view key) {
        IndexAdded();
        if (SlotsFor(keys_.size() + 1) > slots_.size()) Rehash(SlotsFor(keys_.size() + 1));
        const std::uint32_t hash = Hash(key);
        Slot& slot = slots_[Probe(key, hash)];
        if (slot.entry != 0) return slot.entry - 1;
        keys_.emplace_back(key);
        slot = {static_cast<std::uint32_t>(keys_.size()), hash};
        indexed_ = keys_.size();
        return std::nullopt;
    }

    // Adds a key that the caller knows is not present, at place Size(), without looking for it:
    // the slots take such keys at the next lookup, in one pass while they are in the caches,
    // rather than one slot at random between other work.
    void AddNew(std::string_view key) { keys_.emplace_back(key); }

    // Lookups often walk the keys in the order they were added, or ask for one key again: the
    // host answers in one order of ids, an import walks a module in the order it made its
    // elements and asks for an element's parent in between. The key after each of the last two
    // found, and each of those two again, are tried before a slot at random.
    std::optional<std::size_t> Find(std::string_view key) const {
        IndexAdded();
        for (std::size_t& next : recent_)
            for (const std::size_t place : {next, next - 1})
                if (place < keys_.size() && Keys::Equal(keys_[place], key)) {
                    next = place + 1;
                    return place;
                }
        if (keys_.empty()) return std::nullopt;
        const Slot& slot = slots_[Probe(key, Hash(key))];
        if (slot.entry == 0) return std::nullopt;
        recent_[1] = recent_[0];
        recent_[0] = slot.entry;
        return slot.entry - 1;
    }

    // The key at a place, as it was first added.
    const std::string& Key(std::size_t place) const { return keys_[place]; }
    std::size_t Size() const { return keys_.size(); }

    void Reserve(std::size_t keys) {
        keys_.reserve(keys);
        if (SlotsFor(keys) > slots_.size()) Rehash(SlotsFor(keys));
    }

private:
    struct Slot {
        std::uint32_t entry = 0;  // 0: free; else the key's place plus 1
        std::uint32_t hash = 0;   // the key's hash, which also places the slot
    };

    static constexpr std::size_t kFewestSlots = 16;

    // Slots for `keys` keys with at least a quarter of the table free: short probes, and a table
    // small enough to stay in the caches for longer.
    static std::size_t SlotsFor(std::size_t keys) { return std::max(kFewestSlots, std::bit_ceil(keys + keys / 3 + 1)); }

    // The rule's hash with its bits mixed (a 64-bit finaliser), so that the low ones place slots evenly.
    static std::uint32_t Hash(std::string_view key) {
        std::uint64_t hash = Keys::Hash(key);
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        return static_cast<std::uint32_t>(hash);
    }

    // Gives the keys added by AddNew their slots.
    void IndexAdded() const {
        if (indexed_ == keys_.size()) return;
        if (SlotsFor(keys_.size()) > slots_.size()) Rehash(SlotsFor(keys_.size()));
        for (; indexed_ < keys_.size(); ++indexed_) {
            const std::uint32_t hash = Hash(keys_[indexed_]);
            slots_[Probe(keys_[indexed_], hash)] = {static_cast<std::uint32_t>(indexed_ + 1), hash};
        }
    }

    // The slot of the key, or the free slot where it belongs.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.entry == 0 || (slot.hash == hash && Keys::Equal(keys_[slot.entry - 1], key))) return at;
        }
    }

    void Rehash(std::size_t slots) const {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(slots, Slot{});
        const std::size_t mask = slots - 1;
        for (const Slot& slot : old) {
            if (slot.entry == 0) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].entry != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<std::string> keys_;  // as first added
    // The slots of the first indexed_ keys, a power of two of them, at most three quarters in
    // use; mutable, as a lookup first gives the keys added since the last one theirs.
    mutable std::vector<Slot> slots_;
    mutable std::size_t indexed_ = 0;
    mutable std::size_t recent_[2] = {0, 0};  // the places after the last two keys found, the latest first
};

}  // namespace torvik
