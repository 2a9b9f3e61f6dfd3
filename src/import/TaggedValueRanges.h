// The ranges of element ids in which the snapshot asks for the packages' tagged values, so that
// no answer of the host holds all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Host.h"

namespace torvik {

// How many elements the packages hold, and the lowest and highest of their ids.
struct ElementIdSpan {
    std::int64_t count = 0;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};

// Asks the host for the span of the packages' elements; throws torvik::Error (kErrUnspecified,
// from `source`) when the answer is no span.
ElementIdSpan ReadElementIdSpan(host::Repository& repository, const std::string& packageList, const char* source);

// Calls readRange(first, last) for consecutive ranges of ids that cover the span in ascending
// order; readRange answers how many tagged values its range held. Counting them first would
// cost the host a pass over every tagged value, so each range is sized from those met so far:
// the first from a generous guess per element, each later one for about `perRange` at the
// density of the range before it, growing at most fourfold from one range to the next.
void ForEachTaggedValueRange(const ElementIdSpan& span, std::int64_t perRange,
                             const std::function<std::int64_t(std::int64_t first, std::int64_t last)>& readRange);

}  // namespace torvik
