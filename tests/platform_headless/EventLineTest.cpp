// The one-line form of recorded events.
#include <gtest/gtest.h>

#include "sim/script/Script.h"

namespace torvik::headless {
namespace {

// Pins the one-line text of an Event, its kind followed by name=value fields in their order, and
// the lookup of a field by name. The parameterized cases put one value at a time between fixed
// neighbours.
struct LineCase {
    std::string value;
    std::string written;
};

class EventLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EventLine, QuotesAndEscapesWhatIsNotPlain) {
    const Event event{"help", {{"file", GetParam().value}, {"topic", "5740"}}};
    EXPECT_EQ(event.Line(), "help file=" + GetParam().written + " topic=5740");
}

// An empty value is written as a pair of quotes, and "=" alone is enough to force quoting. Letters
// beyond ASCII are quoted but not escaped, unlike control characters.
INSTANTIATE_TEST_SUITE_P(
    Values, EventLine,
    ::testing::Values(LineCase{"/opt/quenrow/OVDOORS.chm", "/opt/quenrow/OVDOORS.chm"},
                      LineCase{"a-b_c.d:e", "a-b_c.d:e"}, LineCase{"", "\"\""},
                      LineCase{"two words", "\"two words\""},
                      LineCase{"line1\r\nline2\tend", "\"line1\\r\\nline2\\tend\""},
                      LineCase{"say \"hi\" C:\\temp", "\"say \\\"hi\\\" C:\\\\temp\""},
                      LineCase{std::string("bell\x07") + "\x7f", "\"bell\\x07\\x7F\""},
                      LineCase{"Größe", "\"Größe\""}, LineCase{"a=b", "\"a=b\""}));

// Field cannot tell a missing name from an empty value.
TEST(EventField, GivesTheFirstValueOfThatNameOrTheEmptyText) {
    const Event event{"popup", {{"x", "1"}, {"x", "2"}}};
    EXPECT_EQ(event.Field("x"), "1");
    EXPECT_EQ(event.Field("y"), "");
    EXPECT_EQ((Event{"pointer", {}}).Line(), "pointer");
}

}  // namespace
}  // namespace torvik::headless
