#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/ElementTaggedValues.h"

namespace torvik {
namespace {

// Object_IDs in answer order: ascending ones are added without a lookup until one breaks the
// order, after which every id is looked up; either way a text always names one element.
TEST(ElementTaggedValuesTest, AnObjectIdNamesOneElementInAnyOrderOfTheAnswer) {
    const std::vector<std::vector<std::string>> answers = {
        {"4", "5", "7", "100003"},
        {"4", "5", "4", "6", "5"},          // an element's rows apart
        {"7", "8", "7", "8"},               // the highest id again after another
        {"9", "10", "2", "11", "9"},        // the order broken, then ids before and after
        {"5", "05", "5", "+5", " 5", ""},   // texts that read as the same number are other ids
        {"0", "1", "0", "123456789012345678901", "1"},  // beyond a 64-bit number
    };
    for (const std::vector<std::string>& answer : answers) {
        SCOPED_TRACE(testing::PrintToString(answer));
        ElementTaggedValues tagged(1);
        std::map<std::string, int> expected;
        for (const std::string& objectId : answer) {
            const int element = tagged.Element(objectId);
            const auto [known, added] = expected.try_emplace(objectId, static_cast<int>(expected.size()));
            EXPECT_EQ(element, known->second) << objectId;
        }
        for (const auto& [objectId, element] : expected) EXPECT_EQ(tagged.Find(objectId), element) << objectId;
        EXPECT_EQ(tagged.Find("3"), std::nullopt);
    }
}

}  // namespace
}  // namespace torvik
