// Which objects of one kind the host's calls reached since the last reset, by id: a benchmark
// tells two saves of one element from one save each of two elements by them.
#pragma once

#include <cstdint>
#include <vector>

namespace torvik::sim {

class ReachMarks {
public:
    static constexpr std::uint8_t kFetched = 1;
    static constexpr std::uint8_t kSaved = 2;

    // Sets `mark` on the object `id`; true when it did not carry it yet.
    bool Mark(std::int32_t id, std::uint8_t mark);
    // How many objects carry exactly these marks.
    std::int64_t CountExactly(std::uint8_t marks) const;
    void Clear() { marks_.clear(); }

private:
    std::vector<std::uint8_t> marks_;  // by id: ids are small and dense
};

}  // namespace torvik::sim
