/*
 * Feeds made-up densities of tagged values to ForEachTaggedValueRange and checks the id ranges
 * that it asks for. RangesOver takes the place of the query: its callback sums the values of the
 * ids in a range, records the range and returns the sum, which steers the size of later ranges.
 * The tests then read the recorded list for coverage, growth and amount held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "import/TaggedValueRanges.h"

namespace torvik {
namespace {

// One call of the callback; both ends belong to the range, and held is the sum over its ids.
struct IdRange {
    std::int64_t first;
    std::int64_t last;
    std::int64_t held;
};

// The ranges asked for over `span` when the id `id` holds valuesAt(id) tagged values.
std::vector<IdRange> RangesOver(const ElementIdSpan& span, std::int64_t perRange,
                                const std::function<std::int64_t(std::int64_t id)>& valuesAt) {
    std::vector<IdRange> ranges;
    ForEachTaggedValueRange(span, perRange, [&](std::int64_t first, std::int64_t last) {
        std::int64_t held = 0;
        for (std::int64_t id = first; id <= last; ++id) held += valuesAt(id);
        ranges.push_back({first, last, held});
        return held;
    });
    return ranges;
}

TEST(TaggedValueRangesTest, RangesCoverTheSpanOnceInAscendingOrderAndGrowAtMostFourfold) {
    struct Case {
        const char* name;
        ElementIdSpan span;
        std::int64_t perRange;
        std::function<std::int64_t(std::int64_t)> valuesAt;
    };
    // The span's numbers are the element count, the lowest id and the highest id. In the sparse
    // case ten elements lie across a million ids and hold 200 values in all, under the limit of
    // 1000.
    const Case cases[] = {
        {"nine a element", {100000, 4, 100003}, 100000, [](std::int64_t) { return 9; }},
        {"none at all", {5000, 1, 5000}, 100, [](std::int64_t) { return 0; }},
        {"one id", {1, 7, 7}, 100000, [](std::int64_t) { return 3; }},
        {"sparse ids", {10, 1, 1000000}, 1000, [](std::int64_t id) { return id % 100000 == 0 ? 20 : 0; }},
        {"one huge element", {1000, 1, 1000}, 100, [](std::int64_t id) { return id == 10 ? 1000000 : 1; }},
        {"limit of one", {50, 1, 50}, 1, [](std::int64_t) { return 2; }},
        {"no limit", {3, 1, 3}, 0, [](std::int64_t) { return 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<IdRange> ranges = RangesOver(c.span, c.perRange, c.valuesAt);
        ASSERT_FALSE(ranges.empty());
        EXPECT_EQ(ranges.front().first, c.span.lowest);
        EXPECT_EQ(ranges.back().last, c.span.highest);
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            EXPECT_LE(ranges[k].first, ranges[k].last);
            if (k == 0) continue;
            EXPECT_EQ(ranges[k].first, ranges[k - 1].last + 1);
            EXPECT_LE(ranges[k].last - ranges[k].first, 4 * (ranges[k - 1].last - ranges[k - 1].first + 1));
        }
    }
}

TEST(TaggedValueRangesTest, EachAnswerHoldsAboutTheLimitAtAnEvenDensity) {
    const std::vector<IdRange> ranges = RangesOver({100000, 4, 100003}, 100000, [](std::int64_t) { return 9; });
    // The first guess takes more tagged values an element than there are; then each range holds
    // the limit, but for the rest at the end.
    EXPECT_LT(ranges.front().held, 100000);
    // At 9 values an id, 11111 ids hold 99999 and one more would pass the limit; the lower bound
    // lets a range fall short by two ids at most.
    for (std::size_t k = 1; k + 1 < ranges.size(); ++k) {
        EXPECT_LE(ranges[k].held, 100000);
        EXPECT_GT(ranges[k].held, 99980);
    }
    // 900000 values at 99999 a range take ten ranges at the least, so the small first guess may
    // not cost an extra one.
    EXPECT_LE(ranges.size(), 10u);
}

TEST(TaggedValueRangesTest, RangesRecoverFromOneHugeElement) {
    // After the range of the huge element the ranges grow again fourfold until they hold the limit.
    const std::vector<IdRange> ranges =
        RangesOver({100000, 1, 100000}, 1000, [](std::int64_t id) { return id == 10 ? 1000000 : 1; });
    // At one value an id, 100 ranges of 1000 ids would do; the rest is room for the start and for
    // growing back after id 10.
    EXPECT_LT(ranges.size(), 120u);
    const auto full = std::count_if(ranges.begin(), ranges.end(), [](const IdRange& r) { return r.held == 1000; });
    EXPECT_GT(full, 90);
}

TEST(TaggedValueRangesTest, LimitOfOneAsksForEachIdAlone) {
    const std::vector<IdRange> ranges = RangesOver({20, 1, 20}, 1, [](std::int64_t) { return 1; });
    ASSERT_EQ(ranges.size(), 20u);
    for (const IdRange& range : ranges) EXPECT_EQ(range.first, range.last);
}

TEST(TaggedValueRangesTest, NoElementsAsksForNoRange) {
    // The span from 0 to 0 would still hold the id 0, so the element count of zero has to end the
    // walk.
    EXPECT_TRUE(RangesOver({0, 0, 0}, 100000, [](std::int64_t) { return 1; }).empty());
}

}  // namespace
}  // namespace torvik
