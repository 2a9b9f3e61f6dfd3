#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "import/TextPlaces.h"

namespace torvik {
namespace {

TEST(TextPlacesTest, KeysAreTheExactBytesAndKeepTheirPlacesThroughGrowth) {
    TextPlaces<ExactKeys> places;
    constexpr std::size_t kKeys = 50000;  // many times the first table, so that it grows while full
    for (std::size_t k = 0; k < kKeys; ++k) EXPECT_EQ(places.Insert(std::to_string(k)), std::nullopt) << k;
    for (const char* key : {"a", "A", ""}) EXPECT_EQ(places.Insert(key), std::nullopt) << key;
    ASSERT_EQ(places.Size(), kKeys + 3);
    EXPECT_EQ(places.Insert("A"), kKeys + 1);  // met again: its place, nothing added
    EXPECT_EQ(places.Size(), kKeys + 3);
    // In the order of adding (the key after the last ones found is tried first), backwards and
    // skipping about.
    for (const int step : {1, -1, 7919}) {
        SCOPED_TRACE(step);
        for (std::size_t n = 0; n < kKeys; ++n) {
            const std::size_t k = step == -1 ? kKeys - 1 - n : n * static_cast<std::size_t>(step) % kKeys;
            ASSERT_EQ(places.Find(std::to_string(k)), k);
            EXPECT_EQ(places.Key(k), std::to_string(k));
        }
    }
    EXPECT_EQ(places.Find("a"), kKeys);
    EXPECT_EQ(places.Find("A"), kKeys + 1);
    EXPECT_EQ(places.Find(""), kKeys + 2);
    for (const char* absent : {"b", "007", "1 ", " 1", "50000"}) EXPECT_EQ(places.Find(absent), std::nullopt) << absent;
}

TEST(TextPlacesTest, AKeyAskedForAgainOrBetweenTwoWalksIsFound) {
    TextPlaces<ExactKeys> places;
    for (const char* key : {"p", "c1", "c2", "q", "c3"}) places.Insert(key);
    // Children in order, each followed by its parent: the pattern of an import's hierarchy.
    const std::pair<const char*, std::size_t> walk[] = {{"c1", 1}, {"p", 0}, {"c2", 2}, {"p", 0}, {"p", 0},
                                                        {"q", 3},  {"c3", 4}, {"q", 3}, {"c1", 1}};
    for (const auto& [key, place] : walk) EXPECT_EQ(places.Find(key), place) << key;
}

}  // namespace
}  // namespace torvik
