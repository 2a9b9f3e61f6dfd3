// The mapping list: adding, unmapping, removing, finding, sorting and the dialogs' queries.
#include <gtest/gtest.h>

#include "options/Options.h"
#include "options_model/OptionsRules.h"
#include "platform/Error.h"
#include "platform/Forms.h"

namespace torvik {
namespace {

using testing_model::Rules;
using testing_model::WithRules;
using Lines = std::vector<std::string>;

// One entry that holds two attributes: Object Number first, Object Heading second, joined by ":"
// and mapped to Name. Many tests use it because either half can be looked up, replaced or removed.
const std::string kCombined = "Object Number [: Object Heading] --> Name";

// Rules given to WithRules start at position 5, so two of them make the last position 6. Sorting
// moves only those; the four fixed rules keep their places, and Rules() leaves them out.
TEST(MappingListTest, FixedRulesHoldPositionsOneToFour) {
    Options options = WithRules({"Zeta --> Notes", "alpha"});
    options.SortMappings();
    ASSERT_EQ(options.LastIndex(), 6);
    EXPECT_EQ(options.At(1), (MappingEntry{"Object Identifier", "", "", "(Tagged Value)"}));
    EXPECT_EQ(options.At(2), (MappingEntry{"Object Level", "", "", "(Calculated) Level"}));
    EXPECT_EQ(options.At(3), (MappingEntry{"Object Parent", "", "", "(Calculated) Parent"}));
    EXPECT_EQ(options.At(4), (MappingEntry{"Field Position", "", "", "(Calculated) Position"}));
    // Character codes: an upper-case Z sorts before a lower-case a.
    EXPECT_EQ(Rules(options), (Lines{"Zeta --> Notes", "alpha"}));
}

// Both bracket rules have an empty first attribute, so they compare equal and Y stays ahead of X;
// the second attribute takes no part in the order. The empty name sorts before "a", and it is also
// why the written lines begin with a blank.
TEST(MappingListTest, SortKeepsTheOrderOfEqualNames) {
    Options options = WithRules({"b", "[: Y] --> Notes", "a", "[: X] --> Name"});
    options.SortMappings();
    EXPECT_EQ(Rules(options), (Lines{" [: Y] --> Notes", " [: X] --> Name", "a", "b"}));
}

// Positions start at 1, which leaves 0 free to mean "not found".
TEST(MappingListTest, FindAttributeSearchesFromPositionFiveOnly) {
    Options options = WithRules({kCombined, "Absolute Number"});
    EXPECT_EQ(options.FindAttribute("Object Identifier"), 0) << "a fixed rule";
    EXPECT_EQ(options.FindAttribute("Field Position"), 0);
    EXPECT_EQ(options.FindAttribute("Object Number"), 5);
    EXPECT_EQ(options.FindAttribute("Object Heading"), 5) << "the second half of a combined rule";
    EXPECT_EQ(options.FindAttribute("Absolute Number"), 6);
    EXPECT_EQ(options.FindAttribute("absolute number"), 0) << "case is respected";
    // Absolute Number has an empty second half, and an empty name must not match it.
    EXPECT_EQ(options.FindAttribute(""), 0);
}

TEST(MappingListTest, GetMappingCopiesOrRaises) {
    Options options = WithRules({kCombined});
    // Asking for the second half returns the whole combined entry, not a rule for that half alone.
    EXPECT_EQ(options.GetMapping("Object Heading"), (MappingEntry{"Object Number", "Object Heading", ":", "Name"}));
    // Caught by hand because the number and the description are checked as well as the type.
    try {
        options.GetMapping("Absolute Number");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 0x80040000u);
        EXPECT_EQ(error.Description(), "Can't find attribute");
    }
    EXPECT_THROW(options.GetMapping("Object Identifier"), Error) << "the fixed rules are never looked up";
}

TEST(MappingListTest, AddMappingReplacesTheRulesOfItsAttributes) {
    Options options = WithRules({kCombined, "Object Text --> Notes"});
    // The old rule is taken out and the new one goes to the end of the list; nothing is sorted
    // here.
    options.AddMapping("Object Text --> Status");
    EXPECT_EQ(Rules(options), (Lines{kCombined, "Object Text --> Status"}));

    // A rule for the second half of a combined entry removes the whole combined entry.
    options.AddMapping("Object Heading --> Notes");
    EXPECT_EQ(Rules(options), (Lines{"Object Text --> Status", "Object Heading --> Notes"}));
    // Object Number is gone altogether, not left behind unmapped. RemoveAttribute and UnmapIndex
    // differ: they keep the other half as an entry of its own.
    EXPECT_EQ(options.FindAttribute("Object Number"), 0);

    // Combining two mapped attributes replaces both of their rules.
    options.AddMapping("Object Text [- Object Heading] --> Alias");
    EXPECT_EQ(Rules(options), (Lines{"Object Text [- Object Heading] --> Alias"}));
}

// A line is passed over when it is blank, when both halves of its attribute are empty, or when it
// starts with the OVNameAttr key, even after blanks. An empty first half alone is no reason: "[:
// B] --> Name" is accepted.
TEST(MappingListTest, AddMappingIgnoresLinesThatHoldNoRule) {
    Options options = WithRules({"A"});
    for (std::string line : {"", "   ", " --> Name", " -->", "[] --> Name", "OVNameAttr=Name", "  OVNameAttr=x --> Notes"})
        options.AddMapping(line);
    EXPECT_EQ(Rules(options), (Lines{"A"}));
}

TEST(MappingListTest, AddMappingTakesEachLineOfAText) {
    // A single string with three rules; the empty line between two line ends adds nothing.
    Options options = WithRules({"A\r\nB --> Name\r\n\r\nC"});
    EXPECT_EQ(Rules(options), (Lines{"A", "B --> Name", "C"}));
}

// The second line first displaces "A --> Name". As it has no target there is nothing to combine
// for, so A and B become separate unmapped entries.
TEST(MappingListTest, CombinedLineWithoutTargetAddsBothAttributesUnmapped) {
    Options options = WithRules({"A --> Name", "A [: B] -->"});
    EXPECT_EQ(Rules(options), (Lines{"A", "B"}));
}

TEST(MappingListTest, UnmapIndexSplitsACombinedEntry) {
    Options options = WithRules({"Absolute Number", kCombined, "Object Text --> Notes", "Object Heading 2"});
    // The split turns four entries into five, at positions 5 to 9, and the list comes out in name
    // order: Object Heading lands before Object Heading 2, Object Number after it.
    options.UnmapIndex(options.FindAttribute("Object Number"));
    EXPECT_EQ(Rules(options),
              (Lines{"Absolute Number", "Object Heading", "Object Heading 2", "Object Number", "Object Text --> Notes"}));
    // Looked up again because the split has moved the entries; a position kept from before could
    // point at another rule.
    options.UnmapIndex(options.FindAttribute("Object Text"));
    EXPECT_EQ(options.GetOVTarget(options.FindAttribute("Object Text")), "");
    // Unmapping a plain rule clears its target but keeps the entry, so the last position is still
    // 9.
    EXPECT_EQ(options.LastIndex(), 9);
}

// The only entry has an empty first half. Unmapping it leaves B alone and adds no entry with an
// empty name.
TEST(MappingListTest, UnmapIndexRemovesAnEntryWithoutFirstAttribute) {
    Options options = WithRules({"[: B] --> Name"});
    options.UnmapIndex(5);
    EXPECT_EQ(Rules(options), (Lines{"B"}));
}

// With one rule, 5 is the only position that can be unmapped: 4 is a fixed rule and 6 is one past
// the end. Position 0 raises in RemoveIndex, so a failed FindAttribute must be checked before its
// result is used there.
TEST(MappingListTest, PositionsOutsideTheListRaise) {
    Options options = WithRules({"A --> Name"});
    EXPECT_THROW(options.UnmapIndex(4), Error) << "the fixed rules are never unmapped";
    EXPECT_THROW(options.UnmapIndex(6), Error);
    EXPECT_THROW(options.GetAttributeName(6), Error);
    EXPECT_THROW(options.RemoveIndex(0), Error);
    EXPECT_EQ(options.GetAttributeName(5), "A");
    EXPECT_EQ(options.GetOVTarget(5), "Name");
}

// The result tells whether an entry was added, so the same name gives true once and false after
// that.
TEST(MappingListTest, AddAttributeOnlyForNamesTheListLacks) {
    Options options = WithRules({kCombined});
    EXPECT_FALSE(options.AddAttribute("Object Heading")) << "held as the second half";
    EXPECT_FALSE(options.AddAttribute("Object Number"));
    EXPECT_TRUE(options.AddAttribute("Priority"));
    EXPECT_FALSE(options.AddAttribute("Priority"));
    EXPECT_FALSE(options.AddAttribute(""));
    EXPECT_EQ(Rules(options), (Lines{kCombined, "Priority"}));
}

TEST(MappingListTest, RemoveAttributeKeepsThePartnerOfACombinedEntry) {
    Options options = WithRules({kCombined, "Object Text --> Notes", "Priority"});
    // Object Number stays but loses its target, because the mapping to Name belonged to the pair.
    options.RemoveAttribute("Object Heading");
    EXPECT_EQ(Rules(options), (Lines{"Object Number", "Object Text --> Notes", "Priority"}));
    options.RemoveAttribute("Object Text");
    options.RemoveAttribute("Priority");
    // Names that are not in the list, and the empty name, are ignored without an error.
    options.RemoveAttribute("Not there");
    options.RemoveAttribute("");
    EXPECT_EQ(Rules(options), (Lines{"Object Number"}));
}

// There are ten fields. Name and Notes are taken here, which leaves eight; "(Tagged Value)" is not
// a field and takes none.
TEST(MappingListTest, UnusedOVFieldsInFieldListOrder) {
    Options options = WithRules({kCombined, "Object Text --> Notes", "Created By --> (Tagged Value)"});
    EXPECT_EQ(options.GetUnusedOVFields(),
              (Lines{"Alias", "Status", "Difficulty", "Priority", "Author", "KeyWords", "Phase", "Version"}));

    // Targets match the field names without regard to case.
    Options lowerCase = WithRules({"Object Text --> notes", "A --> KEYWORDS"});
    EXPECT_EQ(lowerCase.GetUnusedOVFields(),
              (Lines{"Name", "Alias", "Status", "Difficulty", "Priority", "Author", "Phase", "Version"}));

    // The fixed rules do not count.
    EXPECT_EQ(WithRules({}).GetUnusedOVFields().size(), 10u);
}

// The names come in the order they were added, unsorted, and "b" and "B" are two different
// attributes. Neither half of the mapped combined rule is reported.
TEST(MappingListTest, UnusedDOORSAttributesInListOrder) {
    Options options = WithRules({"b", kCombined, "a", "B"});
    EXPECT_EQ(options.GetUnusedDOORSAttributes(), (Lines{"b", "a", "B"}));
    Options allMapped = WithRules({kCombined});
    EXPECT_TRUE(allMapped.GetUnusedDOORSAttributes().empty());
}

TEST(MappingListTest, FillListBoxShowsPositionFiveOnwards) {
    platform::Form form("frmTest");
    platform::ListView lv(form, "lvMappings");
    // Two selected leftovers from an earlier fill: they must disappear, and their selection must
    // not carry over to the new rows.
    lv.rows.push_back({"stale", "", true});
    lv.rows.push_back({"stale too", "", true});

    Options options = WithRules({kCombined, "Absolute Number"});
    options.FillListBox(lv);
    ASSERT_EQ(lv.rows.size(), 2u);
    EXPECT_EQ(lv.rows[0].text, "Object Number [: Object Heading]");
    EXPECT_EQ(lv.rows[0].subItem, "Name");
    EXPECT_TRUE(lv.rows[0].selected);
    EXPECT_EQ(lv.rows[1].text, "Absolute Number");
    EXPECT_EQ(lv.rows[1].subItem, "");
    EXPECT_FALSE(lv.rows[1].selected);
    // Rows count from 0 and positions from 5, so row 0 shows position 5. An empty list has no
    // current row, which is -1.
    EXPECT_EQ(lv.current, 0);

    WithRules({}).FillListBox(lv);
    EXPECT_TRUE(lv.rows.empty());
    EXPECT_EQ(lv.current, -1);
}

TEST(MappingListTest, FillListBoxNamesTheRuleThatWinsAnIgnoredRulesTarget) {
    platform::Form form("frmTest");
    platform::ListView lv(form, "lvMappings");
    Options options = WithRules({"Object Text --> Notes", "Object Short Text --> Notes"});
    // Sorting decides the winner: Object Text was added first, but "Object Short Text" sorts ahead
    // of it, so its rule takes Notes and the other row is marked as ignored.
    options.SortMappings();
    options.FillListBox(lv);
    ASSERT_EQ(lv.rows.size(), 2u);
    EXPECT_EQ(lv.rows[0].text, "Object Short Text");
    EXPECT_EQ(lv.rows[0].subItem, "Notes");  // first in list order
    EXPECT_EQ(lv.rows[1].subItem, "Notes (ignored: Object Short Text --> Notes comes first)");
}

}  // namespace
}  // namespace torvik
