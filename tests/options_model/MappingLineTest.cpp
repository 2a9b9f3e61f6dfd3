// The mapping line: reading, writing, and the lines outside the written forms.
#include <gtest/gtest.h>

#include "common/TextLines.h"
#include "options/MappingLine.h"
#include "options/Options.h"
#include "options_model/OptionsRules.h"

namespace torvik {
namespace {

struct ParseCase {
    std::string line;
    MappingEntry entry;  // Attr, ExtraAttr, Separator, Target
};

TEST(MappingLineTest, ParsesEachForm) {
    const std::vector<ParseCase> cases = {
        {"Object Number [: Object Heading] --> Name", {"Object Number", "Object Heading", ":", "Name"}},
        {"Created By --> (Tagged Value)", {"Created By", "", "", "(Tagged Value)"}},
        {"Absolute Number", {"Absolute Number", "", "", ""}},
        // A line without an arrow is the name, blanks included.
        {"  Absolute Number  ", {"  Absolute Number  ", "", "", ""}},
        {"Object Text -->", {"Object Text", "", "", ""}},
        {"A [ B] --> Name", {"A", "B", "", "Name"}},
        {"   A   -->   Name  ", {"A", "", "", "Name"}},
        {"A --> B --> C", {"A", "", "", "B --> C"}},
        {"A] --> Name", {"A]", "", "", "Name"}},
        {"A\t--> Name", {"A\t--> Name", "", "", ""}},
        {"A -> Name", {"A -> Name", "", "", ""}},
        {"(Calc) [- x y z]   --> Notes", {"(Calc)", "x y z", "-", "Notes"}},
    };
    for (const ParseCase& c : cases) {
        std::optional<MappingEntry> entry = Options::ParseMapping(c.line);
        ASSERT_TRUE(entry.has_value()) << c.line;
        EXPECT_EQ(*entry, c.entry) << c.line;
    }
}

TEST(MappingLineTest, BlankLinesAreNoMapping) {
    for (std::string line : {"", " ", "      "}) EXPECT_FALSE(Options::ParseMapping(line).has_value()) << line;
    EXPECT_TRUE(Options::ParseMapping("\t").has_value()) << "only spaces are blanks";
}

// The lines that the written forms never produce: each keeps its rule and reads the same
// after it is written again.
TEST(MappingLineTest, HandEditedBracketsKeepTheirRule) {
    const std::vector<ParseCase> cases = {
        // "[" and the arrow with no blank between: the bracket's content is the second attribute.
        {"A [B] --> Name", {"A", "B", "", "Name"}},
        {"Size [mm] --> Notes", {"Size", "mm", "", "Notes"}},
        {"A [:B --> Name", {"A", ":B", "", "Name"}},
        // A missing "]" does not cost the second attribute its last character.
        {"A [: B --> Name", {"A", "B", ":", "Name"}},
        {"A [: B]  --> Name", {"A", "B", ":", "Name"}},
        // A "[" after the arrow belongs to the target.
        {"A --> B [x]", {"A", "", "", "B [x]"}},
        // A bracket that joins nothing is a plain rule.
        {"A [: ] --> Name", {"A", "", "", "Name"}},
        {"A [] --> Name", {"A", "", "", "Name"}},
        {"[: B] --> Name", {"", "B", ":", "Name"}},
    };
    for (const ParseCase& c : cases) {
        std::optional<MappingEntry> entry = Options::ParseMapping(c.line);
        ASSERT_TRUE(entry.has_value()) << c.line;
        EXPECT_EQ(*entry, c.entry) << c.line;
        EXPECT_EQ(Options::ParseMapping(Options::FormatMapping(*entry)), entry) << c.line;
    }
    EXPECT_EQ(Options::FormatMapping({"A", "B", "", "Name"}), "A [ B] --> Name");
}

TEST(MappingLineTest, FormatsEachForm) {
    EXPECT_EQ(Options::FormatMapping({"Object Number", "Object Heading", ":", "Name"}),
              "Object Number [: Object Heading] --> Name");
    EXPECT_EQ(Options::FormatMapping({"Created By", "", "", "(Tagged Value)"}), "Created By --> (Tagged Value)");
    EXPECT_EQ(Options::FormatMapping({"Absolute Number", "", "", ""}), "Absolute Number");
    // A separator with blanks cannot be written; its blanks are dropped.
    EXPECT_EQ(Options::FormatMapping({"A", "B", " - ", "Name"}), "A [- B] --> Name");
}

TEST(MappingLineTest, SeparatorTokenDropsBlanks) {
    EXPECT_EQ(SeparatorToken(":"), ":");
    EXPECT_EQ(SeparatorToken("  - "), "-");
    EXPECT_EQ(SeparatorToken("a b"), "ab");
    EXPECT_EQ(SeparatorToken("   "), "");
    EXPECT_EQ(SeparatorToken("\t"), "\t");
}

// Every line that reads as an entry is written back as a line that reads as the same entry.
TEST(MappingLineTest, WrittenLinesReadBackTheSame) {
    const std::vector<std::string> lines = {
        "A --> B", "A [x]y B] --> T", "A [[ B] --> T", "A [--> B] --> T", "A - --> X", "A -- --> X",
        "A [: B ] --> T", "A [: B] -->", "A [: B]] --> T", "x [ y --> z", "[", "]", "[]", "-->",
        "A --> -->x", "A\rB --> Name\r", "\nA", "Ä Größe [→ Ω] --> Notes", "A\t[:\tB] --> Alias",
        std::string(5000, 'a') + " [" + std::string(3000, ':') + " " + std::string(4000, 'b') + "] --> Name"};
    for (const std::string& line : lines) {
        std::optional<MappingEntry> entry = Options::ParseMapping(line);
        ASSERT_TRUE(entry.has_value()) << line;
        EXPECT_EQ(Options::ParseMapping(Options::FormatMapping(*entry)), entry) << line;
    }
}

TEST(TextLinesTest, SplitsAtCrLfOnly) {
    EXPECT_TRUE(SplitAtCrLf("").empty());
    EXPECT_EQ(SplitAtCrLf("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitAtCrLf("a\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitAtCrLf("a\r\r\n\nb\rc\n"), (std::vector<std::string>{"a\r", "\nb\rc\n"}));
    EXPECT_EQ(SplitAtCrLf("\r\n\r\n"), (std::vector<std::string>{"", "", ""}));
}

TEST(TextLinesTest, TrimsSpacesOnly) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
}

}  // namespace
}  // namespace torvik
