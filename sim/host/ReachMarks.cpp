/*
 * Keeps one byte of mark bits per id in a vector that grows on demand, so marking is an indexed OR
 * and counting is one scan.
 */
#include "ReachMarks.h"

#include <algorithm>

namespace torvik::sim {

bool ReachMarks::Mark(std::int32_t id, std::uint8_t mark) {
    if (id <= 0) return false;
    const auto at = static_cast<std::size_t>(id);
    // From empty, id 10 makes the size 11; id 11 then doubles it to 22.
    if (at >= marks_.size()) marks_.resize(std::max(at + 1, marks_.size() * 2));
    const bool fresh = (marks_[at] & mark) == 0;
    marks_[at] |= mark;
    return fresh;
}

std::int64_t ReachMarks::CountExactly(std::uint8_t marks) const {
    return std::count(marks_.begin(), marks_.end(), marks);
}

}  // namespace torvik::sim
