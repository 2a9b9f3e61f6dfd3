// The hand-over of the rules to both documents of a transfer, one column per rule.
#include <gtest/gtest.h>

#include "import/RegisterMappings.h"
#include "options_model/OptionsRules.h"

namespace torvik {
namespace {

using testing_model::WithRules;

// Checks how RegisterMappings turns the rules of an Options list into columns that run in step
// through an OVDoc and a DoorsDoc. A test builds its list with WithRules, hands it over to two
// empty documents, and compares the returned count and the columns read back by Columns with
// kFixedColumns plus the columns its own rules should add. The order counts as well as the
// content, because whole vectors are compared.
struct Column {
    std::int32_t kind;
    std::string target;
    std::string attr, separator, extraAttr;
};

// Joins the two documents by index: entry k of Targets and entry k of Fields make one column.
// Entry 0 of both is left out. The loop stops at the shorter list, so unequal sizes are reported
// without reading past an end.
std::vector<Column> Columns(const OVDoc& ovDoc, const DoorsDoc& doorsDoc) {
    EXPECT_EQ(ovDoc.Targets().size(), doorsDoc.Fields().size());
    std::vector<Column> columns;
    for (std::size_t k = 1; k < ovDoc.Targets().size() && k < doorsDoc.Fields().size(); ++k) {
        const FieldSpec& field = doorsDoc.Fields()[k];
        columns.push_back({ovDoc.Targets()[k].Kind, ovDoc.Targets()[k].Name, field.Attr, field.Separator, field.ExtraAttr});
    }
    return columns;
}

// EXPECT_EQ on two vectors of Column needs this operator; a field added to Column must be added
// here too, or differences in it go unnoticed.
bool operator==(const Column& a, const Column& b) {
    return a.kind == b.kind && a.target == b.target && a.attr == b.attr && a.separator == b.separator &&
           a.extraAttr == b.extraAttr;
}

void PrintTo(const Column& c, std::ostream* os) {
    *os << "{" << c.kind << ", " << c.target << " <- " << c.attr << " [" << c.separator << " " << c.extraAttr << "]}";
}

const std::vector<Column> kFixedColumns = {
    {TargetSpec::kTaggedValue, "Object Identifier", "Object Identifier", "", ""},
    {TargetSpec::kCalculated, "Level", "Object Level", "", ""},
    {TargetSpec::kCalculated, "Parent", "Object Parent", "", ""},
    {TargetSpec::kCalculated, "Position", "Field Position", "", ""},
};

TEST(RegisterMappingsTest, FixedRulesAloneMakeFourColumns) {
    // Neither line has an arrow, so both stay in the list as unmapped and add nothing to the four
    // fixed columns.
    Options options = WithRules({"Absolute Number", "Priority"});
    OVDoc ovDoc;
    DoorsDoc doorsDoc;
    EXPECT_EQ(RegisterMappings(options, ovDoc, doorsDoc), 4);
    EXPECT_EQ(Columns(ovDoc, doorsDoc), kFixedColumns);
}

TEST(RegisterMappingsTest, EachMappedRuleTakesOneColumnInListOrder) {
    // Three of these four lines are mapped, so the count is 4 + 3 = 7, and "Unmapped" leaves no
    // gap between its neighbours. "(Tagged Value)" takes the attribute's own name as its target,
    // which gives "Created By".
    Options options = WithRules({"Created By --> (Tagged Value)", "Unmapped", "Object Number [: Object Heading] --> Name",
                                 "Priority --> priority"});
    OVDoc ovDoc;
    DoorsDoc doorsDoc;
    EXPECT_EQ(RegisterMappings(options, ovDoc, doorsDoc), 7);
    std::vector<Column> expected = kFixedColumns;
    expected.push_back({TargetSpec::kTaggedValue, "Created By", "Created By", "", ""});
    expected.push_back({TargetSpec::kField, "Name", "Object Number", ":", "Object Heading"});
    expected.push_back({TargetSpec::kField, "priority", "Priority", "", ""});
    EXPECT_EQ(Columns(ovDoc, doorsDoc), expected);
}

// The first rule of a target wins it; a user's rule that writes the identifier's tagged value
// loses to the fixed rule.
TEST(RegisterMappingsTest, OnlyTheFirstRuleOfATargetTakesAColumn) {
    Options options = WithRules({"Object Text --> Notes", "Object Short Text --> Notes", "Alpha --> Name",
                                 "Beta [: Gamma] --> Name", "Object Identifier --> (Tagged Value)",
                                 "Priority --> (Tagged Value)"});
    // IgnoredRules gives pairs of list positions, so both are turned back into mapping lines. In
    // the last pair the two texts are equal, though the positions differ: the user's rule lost to
    // the fixed one.
    std::vector<std::pair<std::string, std::string>> ignored;
    for (const Options::IgnoredRule& rule : options.IgnoredRules())
        ignored.emplace_back(Options::FormatMapping(options.At(rule.ignored)),
                             Options::FormatMapping(options.At(rule.winner)));
    EXPECT_EQ(ignored, (std::vector<std::pair<std::string, std::string>>{
                           {"Object Short Text --> Notes", "Object Text --> Notes"},
                           {"Beta [: Gamma] --> Name", "Alpha --> Name"},
                           {"Object Identifier --> (Tagged Value)", "Object Identifier --> (Tagged Value)"}}));

    OVDoc ovDoc;
    DoorsDoc doorsDoc;
    // Six lines lose three to earlier rules, so 4 + 3 = 7 columns remain.
    EXPECT_EQ(RegisterMappings(options, ovDoc, doorsDoc), 7);
    std::vector<Column> expected = kFixedColumns;
    expected.push_back({TargetSpec::kField, "Notes", "Object Text", "", ""});
    expected.push_back({TargetSpec::kField, "Name", "Alpha", "", ""});
    expected.push_back({TargetSpec::kTaggedValue, "Priority", "Priority", "", ""});
    EXPECT_EQ(Columns(ovDoc, doorsDoc), expected);
}

}  // namespace
}  // namespace torvik
