#include <gtest/gtest.h>

#include <string>

#include "import/TextPlaces.h"

namespace torvik {
namespace {

TEST(TextKeyedValuesTest, KeysAreTheExactBytesAndKeepTheirValuesThroughGrowth) {
    TextKeyedValues<int> values;
    constexpr int kKeys = 50000;  // many times the first table, so that it grows while full
    for (int k = 0; k < kKeys; ++k) values[std::to_string(k)] = k;
    values["a"] = -1;
    values["A"] = -2;
    values[""] = -3;
    EXPECT_EQ(values.Size(), static_cast<std::size_t>(kKeys) + 3);
    // In the order of adding (the key after the last one found is tried first), backwards and
    // skipping about.
    for (const int step : {1, -1, 7919}) {
        SCOPED_TRACE(step);
        for (int n = 0; n < kKeys; ++n) {
            const int k = step == -1 ? kKeys - 1 - n : static_cast<int>((static_cast<long>(n) * step) % kKeys);
            const int* value = values.Find(std::to_string(k));
            ASSERT_NE(value, nullptr) << k;
            EXPECT_EQ(*value, k);
        }
    }
    EXPECT_EQ(*values.Find("a"), -1);
    EXPECT_EQ(*values.Find("A"), -2);
    EXPECT_EQ(*values.Find(""), -3);
    for (const char* absent : {"b", "007", "1 ", " 1", "50000"}) EXPECT_EQ(values.Find(absent), nullptr) << absent;
}

TEST(TextKeyedValuesTest, AKeyMetAgainGivesItsValueAndAddsNothing) {
    TextKeyedValues<std::string> values;
    EXPECT_EQ(values.Find("x"), nullptr);
    values["x"] = "first";
    values["y"] = "second";
    values["x"] += " again";
    EXPECT_EQ(values.Size(), 2u);
    EXPECT_EQ(*values.Find("x"), "first again");
    EXPECT_EQ(*values.Find("y"), "second");
}

}  // namespace
}  // namespace torvik
