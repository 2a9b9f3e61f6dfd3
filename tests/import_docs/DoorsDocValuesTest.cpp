// The value table: attribute resolution, combined fields, line breaks and sibling positions.
#include <gtest/gtest.h>

#include <chrono>

#include "import/DoorsDoc.h"
#include "import_docs/DoorsDocFixture.h"
#include "import_docs/ExportFiles.h"

namespace torvik::testing_import {
namespace {

TEST_F(DoorsDocTest, FieldsAreResolvedByTheExactAttributeName) {
    DoorsDoc doc = FixedFields();
    doc.AddField("Object Text");
    doc.AddField("object text");         // case differs: not in the export
    doc.AddField("Missing Attribute");   // not in the export at all
    doc.AddField("Risk");                // a user attribute, ID 12
    const CellTable values = Read(doc, ExportXml({{.identifier = "M-1",
                                                   .values = {{kObjectText, "line 1\nline 2\n"}, {12, "high"}}}},
                                                 {"Risk"}));
    EXPECT_EQ(values.At(1, 5).Text(), "line 1\r\nline 2\r\n");
    EXPECT_TRUE(values.At(1, 6).IsEmpty());
    EXPECT_TRUE(values.At(1, 7).IsEmpty());
    EXPECT_EQ(values.At(1, 8).Text(), "high");
    EXPECT_EQ(doc.Fields()[6].AttrNode, "");
    EXPECT_EQ(doc.Fields()[8].AttrNode, "a12");
}

// A record's children are read by their exact names: "a" and the attribute's ID as the
// attribute list writes it, whatever the ID looks like; the first child of a name counts.
TEST_F(DoorsDocTest, ChildrenAreReadByTheExactNameOfTheirNode) {
    DoorsDoc doc = FixedFields();
    for (const char* attr : {"Risk", "Cost", "Odd"}) doc.AddField(attr);
    const CellTable values = Read(
        doc,
        "<DoorsModule><Attributes><Attribute Name=\"Object Identifier\" ID=\"1\"/>"
        "<Attribute Name=\"Risk\" ID=\"07\"/><Attribute Name=\"Cost\" ID=\"5000\"/>"
        "<Attribute Name=\"Odd\" ID=\"x\"/></Attributes><Objects><Object><a0>1</a0><a1>M-1</a1>"
        "<a7>not read</a7><a07>risk</a07><a07>second</a07><a5000>cost</a5000><ax>odd</ax></Object>"
        "</Objects></DoorsModule>");
    EXPECT_EQ(values.At(1, 1).Text(), "M-1");
    EXPECT_EQ(values.At(1, 5).Text(), "risk");
    EXPECT_EQ(values.At(1, 6).Text(), "cost");
    EXPECT_EQ(values.At(1, 7).Text(), "odd");
}

// The export writes a CR as a character reference, so a value can arrive with its CR LF whole.
TEST_F(DoorsDocTest, LineBreaksThatAreAlreadyCrLfKeepOneCr) {
    DoorsDoc doc = FixedFields();
    doc.AddField("Object Text");
    const CellTable values =
        Read(doc, ExportXml({{.identifier = "M-1", .values = {{kObjectText, "a&#13;\nb\nc&#13;d&#13;&#13;\ne"}}}}));
    EXPECT_EQ(values.At(1, 5).Text(), "a\r\nb\r\nc\rd\r\r\ne");
}

TEST_F(DoorsDocTest, CombinedFieldJoinsTheSecondValueAfterSeparatorAndBlank) {
    struct Case {
        std::vector<std::pair<int, std::string>> values;
        Cell expected;
    };
    const Case cases[] = {
        {{{kObjectNumber, "3.1"}, {kObjectHeading, "Intro"}}, "3.1: Intro"},
        {{{kObjectHeading, "Intro"}}, ": Intro"},           // first value missing
        {{{kObjectNumber, "3.1"}}, "3.1"},                   // second value missing
        {{{kObjectNumber, "3.1"}, {kObjectHeading, ""}}, "3.1"},  // second value empty
        {{}, Cell()},
        {{{kObjectNumber, "a\nb"}, {kObjectHeading, "c\nd"}}, "a\r\nb: c\nd"},  // the second as read
    };
    std::vector<ExportObject> objects;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        objects.push_back({.identifier = "M-" + std::to_string(i + 1), .values = cases[i].values});

    DoorsDoc doc = FixedFields();
    doc.AddField("Object Number", ":", "Object Heading");
    doc.AddField("Not Exported", ":", "Object Heading");  // skipped with its second attribute
    const CellTable values = Read(doc, ExportXml(objects));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(Cell(values.At(row, 5)).Get(), cases[i].expected.Get()) << "row " << row;
        EXPECT_TRUE(values.At(row, 6).IsEmpty()) << "row " << row;
    }
}

// The positions of the export's objects in module order; -1 for an empty cell.
std::vector<std::int32_t> Positions(const CellTable& values) {
    std::vector<std::int32_t> positions;
    for (int row = 1; row < values.Rows(); ++row)
        positions.push_back(values.At(row, 4).IsEmpty() ? -1 : std::get<std::int32_t>(Cell(values.At(row, 4)).Get()));
    return positions;
}

TEST_F(DoorsDocTest, ChildrenOfEachParentAreNumberedInModuleOrder) {
    const CellTable values = Read(ExportXml({{.identifier = "A"},
                                             {.identifier = "B"},
                                             {.identifier = "B1", .parent = "B"},
                                             {.identifier = "B2", .parent = "B"},
                                             {.identifier = "C"},
                                             {.identifier = "X1", .parent = "X"},  // X is not in the export
                                             {.identifier = "X11", .parent = "X1"},
                                             {.identifier = "D1", .parent = "b"}}));  // parents match exactly
    EXPECT_EQ(Positions(values), (std::vector<std::int32_t>{10, 20, 10, 20, 30, -1, -1, -1}));
}

TEST_F(DoorsDocTest, DeepChainAndWideLevelAreNumberedInLinearTime) {
    constexpr int kObjects = 100000;
    std::vector<ExportObject> chain, siblings;
    for (int i = 1; i <= kObjects; ++i) {
        chain.push_back({.identifier = "C-" + std::to_string(i), .parent = i > 1 ? "C-" + std::to_string(i - 1) : ""});
        siblings.push_back({.identifier = "S-" + std::to_string(i)});
    }
    const auto start = std::chrono::steady_clock::now();
    const CellTable deep = Read(ExportXml(chain));
    const CellTable wide = Read(ExportXml(siblings));
    // Generous for a sanitizer build; a pass that rescans the rows per object takes far longer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));

    ASSERT_EQ(deep.Rows(), kObjects + 1);
    ASSERT_EQ(wide.Rows(), kObjects + 1);
    for (int row = 1; row <= kObjects; ++row) {
        ASSERT_EQ(Cell(deep.At(row, 4)).Get(), Cell::Value(std::int32_t{10})) << row;
        ASSERT_EQ(Cell(wide.At(row, 4)).Get(), Cell::Value(std::int32_t{10 * row})) << row;
    }
}

}  // namespace
}  // namespace torvik::testing_import
