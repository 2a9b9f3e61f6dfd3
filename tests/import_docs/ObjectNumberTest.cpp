// The value of a rule without DOORS's object number, which follows the object's place.
#include <gtest/gtest.h>

#include "import/ObjectNumber.h"

namespace torvik {
namespace {

struct NumberCase {
    MappingEntry rule;
    std::string value;
    std::string without;
};

TEST(ObjectNumber, IsLeftOutOfTheValueOfEveryRuleThatHoldsIt) {
    const MappingEntry numberFirst{"Object Number", "Object Heading", ":", "Name"};
    const MappingEntry numberSecond{"Object Heading", "Object Number", " #", "Name"};
    for (const NumberCase& c : std::vector<NumberCase>{
             {{"Object Text", "", "", "Notes"}, "1.2 of it", "1.2 of it"},
             {{"Object Number", "", "", "Alias"}, "1.2-1", ""},
             {numberFirst, "1.2: Scope", "Scope"},
             {numberFirst, "1.2: Scope: part two", "Scope: part two"},
             {numberFirst, "1.2", ""},  // no heading: no separator either
             {numberSecond, "Scope # 1.2", "Scope"},
             {numberSecond, "Scope", "Scope"},
         })
        EXPECT_EQ(WithoutObjectNumber(c.value, NumberedValueOf(c.rule)), c.without) << c.value;
}

}  // namespace
}  // namespace torvik
