// The things a run creates and a script deletes (buffers, skip lists, argument blocks, OLE
// objects), addressed by a handle's number: the slot plus one, so that 0 stays null. A deleted
// slot is reused, and a handle to it is reported instead of reaching freed memory.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace torvik::sim::dxl {

template <typename T>
class Slots {
public:
    std::int64_t Add(T thing) {
        std::size_t slot = items_.size();
        if (free_.empty()) {
            items_.emplace_back(std::move(thing));
        } else {
            slot = free_.back();
            free_.pop_back();
            items_[slot].emplace(std::move(thing));
        }
        return static_cast<std::int64_t>(slot) + 1;
    }
    // Null when the handle names nothing (null, or deleted).
    T* Find(std::int64_t handle) {
        if (handle <= 0 || static_cast<std::size_t>(handle) > items_.size()) return nullptr;
        std::optional<T>& item = items_[static_cast<std::size_t>(handle - 1)];
        return item ? &*item : nullptr;
    }
    // False when the handle named nothing.
    bool Remove(std::int64_t handle) {
        if (Find(handle) == nullptr) return false;
        items_[static_cast<std::size_t>(handle - 1)].reset();
        free_.push_back(static_cast<std::size_t>(handle - 1));
        return true;
    }

private:
    std::vector<std::optional<T>> items_;
    std::vector<std::size_t> free_;
};

}  // namespace torvik::sim::dxl
