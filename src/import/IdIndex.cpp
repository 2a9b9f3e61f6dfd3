/*
 * Maps keys, compared without regard to letter case, to row numbers through an open-addressed hash
 * table. Keys and rows lie in parallel vectors in insertion order; a slot holds a key's hash and
 * its 1-based entry number, 0 marking a free slot. Adding goes through one insertion that keeps
 * the first row of a key, and the two public forms differ in whether a duplicate throws or returns
 * that row.
 */
#include "import/IdIndex.h"

#include <algorithm>
#include <bit>

#include "common/CaseFolding.h"
#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr std::size_t kFewestSlots = 16;

// Slots for `keys` keys with at least a quarter of the table free: short probes, and a table
// small enough to stay in the caches for longer.
std::size_t SlotsFor(std::size_t keys) { return std::max(kFewestSlots, std::bit_ceil(keys + keys / 3 + 1)); }

}  // namespace

std::uint32_t IdIndex::Hash(std::string_view key) {
    // The folded hash's bits mixed (a 64-bit finaliser) so that the low ones place slots evenly.
    std::uint64_t hash = HashFolded(key);
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

// Needs a power-of-two table for the mask and at least one free slot, or the search for an absent
// key would not end.
std::size_t IdIndex::Probe(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == 0 || (slot.hash == hash && EqualsFolded(keys_[slot.entry - 1], key))) return at;
    }
}

void IdIndex::Rehash(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.entry == 0) continue;
        // The entries are already distinct, so the stored hash places them without comparing keys.
        std::size_t at = slot.hash & mask;
        while (slots_[at].entry != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void IdIndex::Reserve(std::size_t keys) {
    keys_.reserve(keys);
    rows_.reserve(keys);
    if (SlotsFor(keys) > slots_.size()) Rehash(SlotsFor(keys));
}

std::optional<std::size_t> IdIndex::Insert(const std::string& key, int row) {
    // Growth precedes the probe because rehashing would invalidate the slot reference. The 12th
    // key needs 12 + 4 + 1 = 17 slots, so a table of 16 becomes 32.
    if (SlotsFor(keys_.size() + 1) > slots_.size()) Rehash(SlotsFor(keys_.size() + 1));
    const std::uint32_t hash = Hash(key);
    Slot& slot = slots_[Probe(key, hash)];
    if (slot.entry != 0) return slot.entry - 1;
    keys_.push_back(key);
    rows_.push_back(row);
    slot = {static_cast<std::uint32_t>(keys_.size()), hash};
    return std::nullopt;
}

void IdIndex::Add(const std::string& key, int row) {
    const std::optional<std::size_t> present = Insert(key, row);
    if (!present) return;
    const std::string& first = keys_[*present];
    std::string description = "The Object Identifier \"" + key + "\" occurs more than once";
    if (first != key) description += " (also as \"" + first + "\"; letter case is ignored)";
    throw Error(kErrDuplicateKey, "IdIndex.Add", description);
}

std::optional<int> IdIndex::TryAdd(const std::string& key, int row) {
    const std::optional<std::size_t> present = Insert(key, row);
    if (!present) return std::nullopt;
    return rows_[*present];
}

std::optional<int> IdIndex::Find(std::string_view key) const {
    // Without slots the mask would wrap around and the probe would read outside the table.
    if (keys_.empty()) return std::nullopt;
    const Slot& slot = slots_[Probe(key, Hash(key))];
    if (slot.entry == 0) return std::nullopt;
    return rows_[slot.entry - 1];
}

}  // namespace torvik
