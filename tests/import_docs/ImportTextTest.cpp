// The leading number of a value text and the line breaks of values read from the documents.
#include <gtest/gtest.h>

#include "import/ImportText.h"

namespace torvik::testing_import {
namespace {

// An exponent counts only when digits follow it, so "2e+x" gives 2. Text without a leading number
// gives 0, which the caller can't tell from a real zero.
TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12},     {"12abc", 12},  {"  7", 7},      {"-3.5", -3.5}, {"+4", 4},    {".5", 0.5},
        {"5.", 5},      {"2e3", 2000},  {"2e", 2},       {"2e+x", 2},    {"1.5E-1", 0.15},
        {"", 0},        {"abc", 0},     {"-", 0},        {".", 0},       {"-.x", 0},   {"x12", 0},
        {"\t\r\n9", 9}, {"0012", 12},   {"3 4", 3}};
    for (const auto& [text, number] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), number) << '"' << text << '"';
}

// A line feed gets a CR only when none stands directly before it. In "a\n\r\nb" the first is
// completed and the second left alone, so converting a text twice changes nothing more.
TEST(LineFeedsToCrLf, EveryLineBreakEndsInCrLfOnceAndALoneCrStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb\n", "a\r\nb\r\n"}, {"\na", "\r\na"},         {"a\r\nb", "a\r\nb"},
        {"e\r\r\nf", "e\r\r\nf"},   {"a\n\r\nb", "a\r\n\r\nb"}, {"a\rb", "a\rb"},
        {"", ""}};
    for (const auto& [text, converted] : cases)
        EXPECT_EQ(LineFeedsToCrLf(text), converted) << ::testing::PrintToString(std::string(text));
}

}  // namespace
}  // namespace torvik::testing_import
