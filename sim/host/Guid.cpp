/*
 * Builds a random GUID text from two 64-bit draws of one engine, which is seeded on the first call
 * and then kept.
 */
#include "Guid.h"

#include <cstdint>
#include <random>

namespace torvik::sim {

std::string NewGuid() {
    static std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high = engine();
    std::uint64_t low = engine();
    high = (high & ~0xF000ull) | 0x4000ull;                // version 4
    // Leaves binary 10 on top, so the fourth group starts with 8, 9, A or B.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // the standard variant
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "{";
    auto put = [&text](std::uint64_t bits, int nibbles) {
        // The mask drops higher bits, so `high >> 16` with 4 nibbles prints bits 16 to 31.
        for (int shift = (nibbles - 1) * 4; shift >= 0; shift -= 4) text += kHex[(bits >> shift) & 0xFu];
    };
    put(high >> 32, 8);
    text += '-';
    put(high >> 16, 4);
    text += '-';
    put(high, 4);
    text += '-';
    put(low >> 48, 4);
    text += '-';
    put(low, 12);
    text += '}';
    return text;
}

}  // namespace torvik::sim
