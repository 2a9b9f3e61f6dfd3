// Storage for the many small records of a script's document: a growing array kept in blocks
// that never move, so that growth copies nothing and costs no more than one block beyond what it
// holds, and the texts of the records packed into large blocks of bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace torvik::sim::doors {

template <typename T>
class ChunkedArray {
public:
    static constexpr std::uint32_t kBlockBits = 12;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;

    std::uint32_t Size() const { return size_; }
    // The new record's index.
    std::uint32_t Add(const T& record) {
        if ((size_ & (kBlockSize - 1)) == 0) blocks_.push_back(std::make_unique<T[]>(kBlockSize));
        blocks_.back()[size_ & (kBlockSize - 1)] = record;
        return size_++;
    }
    T& operator[](std::uint32_t index) { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
    const T& operator[](std::uint32_t index) const {
        return blocks_[index >> kBlockBits][index & (kBlockSize - 1)];
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::uint32_t size_ = 0;
};

// Texts copied into blocks of 1 MB; a text of over a quarter of a block gets a block of its own.
// A stored text stays where it is until the store goes.
class TextBlocks {
public:
    std::string_view Store(std::string_view text) {
        if (text.size() > kBlockBytes / 4) return Copy(text, blocks_.emplace_back(new char[text.size()]).get());
        if (text.size() > room_) {
            current_ = blocks_.emplace_back(new char[kBlockBytes]).get();
            room_ = kBlockBytes;
        }
        const std::string_view stored = Copy(text, current_);
        current_ += text.size();
        room_ -= text.size();
        return stored;
    }

private:
    static constexpr std::size_t kBlockBytes = 1 << 20;
    static std::string_view Copy(std::string_view text, char* to) {
        if (!text.empty()) std::memcpy(to, text.data(), text.size());
        return {to, text.size()};
    }
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* current_ = nullptr;
    std::size_t room_ = 0;
};

}  // namespace torvik::sim::doors
