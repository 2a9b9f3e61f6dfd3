#include "import/TaggedValueRanges.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "common/Errors.h"
#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "platform/Error.h"

namespace torvik {
namespace {

// Tagged values an element is taken to hold before any are read: more than the usual mapping
// writes, so that the first answer stays below the limit.
constexpr double kGuessPerElement = 16;
constexpr double kMostGrowth = 4;

}  // namespace

ElementIdSpan ReadElementIdSpan(host::Repository& repository, const std::string& packageList, const char* source) {
    const std::string what = "answer to the package's element range query";
    auto refuse = [&](const std::string& reason) {
        throw Error(kErrUnspecified, source, "The host's " + what + " cannot be read: " + reason);
    };
    // An element id is a 32-bit number; a count beyond it cannot be a model's either.
    auto number = [&](const std::optional<std::string_view>& text) {
        if (!text) refuse("a value is missing");
        std::int64_t value = 0;
        const char* end = text->data() + text->size();
        if (std::from_chars(text->data(), end, value).ptr != end || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            refuse("\"" + std::string(*text) + "\" is no number");
        return value;
    };
    ElementIdSpan span;
    bool counted = false;
    QueryHostRows(repository, sql::kSnapshotElementRange, {packageList}, {"Elements", "LowestId", "HighestId"},
                  [&](const HostRow& row) {
        counted = true;
        span.count = number(row.Column(0));
        if (span.count < 0) refuse("a negative count");
        if (span.count == 0) return;  // no elements, and no ids either
        span.lowest = number(row.Column(1));
        span.highest = number(row.Column(2));
        if (span.highest < span.lowest) refuse("the highest element id is below the lowest");
    }, source, what);
    // A count answers one row even when there is nothing to count.
    if (!counted) refuse("it holds no row");
    return span;
}

void ForEachTaggedValueRange(const ElementIdSpan& span, std::int64_t perRange,
                             const std::function<std::int64_t(std::int64_t first, std::int64_t last)>& readRange) {
    if (span.count == 0) return;
    const double wanted = static_cast<double>(std::max<std::int64_t>(perRange, 1));
    const std::int64_t ids = span.highest - span.lowest + 1;
    const double elementsPerId = std::min(1.0, static_cast<double>(span.count) / static_cast<double>(ids));
    double width = wanted / (kGuessPerElement * elementsPerId);
    for (std::int64_t first = span.lowest; first <= span.highest;) {
        const std::int64_t rest = span.highest - first + 1;
        const std::int64_t count = static_cast<std::int64_t>(std::clamp(width, 1.0, static_cast<double>(rest)));
        const std::int64_t held = readRange(first, first + count - 1);
        first += count;
        const double most = kMostGrowth * static_cast<double>(count);
        width = held <= 0 ? most : std::min(most, wanted * static_cast<double>(count) / static_cast<double>(held));
    }
}

}  // namespace torvik
