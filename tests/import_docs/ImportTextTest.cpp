// The leading number of a value text and the line breaks of values read for comparison.
#include <gtest/gtest.h>

#include "import/ImportText.h"

namespace torvik::testing_import {
namespace {

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12},     {"12abc", 12},  {"  7", 7},      {"-3.5", -3.5}, {"+4", 4},    {".5", 0.5},
        {"5.", 5},      {"2e3", 2000},  {"2e", 2},       {"2e+x", 2},    {"1.5E-1", 0.15},
        {"", 0},        {"abc", 0},     {"-", 0},        {".", 0},       {"-.x", 0},   {"x12", 0},
        {"\t\r\n9", 9}, {"0012", 12},   {"3 4", 3}};
    for (const auto& [text, number] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), number) << '"' << text << '"';
}

TEST(LineFeedsToCrLf, ReplacesEveryLineFeedAndNothingElse) {
    EXPECT_EQ(LineFeedsToCrLf("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(LineFeedsToCrLf("a\r\nb"), "a\r\r\nb");
    EXPECT_EQ(LineFeedsToCrLf("a\rb"), "a\rb");
    EXPECT_EQ(LineFeedsToCrLf(""), "");
}

TEST(AsHostReadsIt, EveryLineBreakBecomesCrLf) {
    EXPECT_EQ(AsHostReadsIt("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(AsHostReadsIt("\r\r\n\n\r"), "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(AsHostReadsIt("plain"), "plain");
}

}  // namespace
}  // namespace torvik::testing_import
