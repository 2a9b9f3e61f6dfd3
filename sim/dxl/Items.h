// The items one run of a `for x in c do` loop visits, filled by the collection's iterator.
// The values stay constructed from one run of the loop to the next, so that a loop run once
// per object (over a skip list of names, say) copies its texts into memory it already holds.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "sim/dxl/Value.h"

namespace torvik::sim::dxl {

class Items {
public:
    Items() = default;
    Items(Items&& other) noexcept : values_(std::move(other.values_)), count_(std::exchange(other.count_, 0)) {}
    Items& operator=(Items&& other) noexcept {
        values_ = std::move(other.values_);
        count_ = std::exchange(other.count_, 0);
        return *this;
    }

    // The next item, as a fresh value.
    Value& Add() {
        if (count_ == values_.size()) {
            values_.emplace_back();
        } else {
            values_[count_].Reset();
        }
        return values_[count_++];
    }
    void Reserve(std::size_t count) { values_.reserve(count); }
    std::size_t Size() const { return count_; }
    const Value& operator[](std::size_t index) const { return values_[index]; }
    // Empties the list for the next run; the values are reset as they are added again.
    void Clear() { count_ = 0; }

private:
    std::vector<Value> values_;
    std::size_t count_ = 0;
};

}  // namespace torvik::sim::dxl
