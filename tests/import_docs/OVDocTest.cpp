// The package snapshot: which elements it holds, how each column is read, and elements whose
// parent is not part of it.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <limits>

#include "import/OVDoc.h"
#include "import_docs/SnapshotFixture.h"
#include "platform/Error.h"

namespace torvik::testing_import {
namespace {

using host::ElementField;

// Columns 5 and up of the snapshot in these tests.
const std::vector<std::string> kUserTargets = {
    "Notes",                        // 5
    "(Tagged Value) Created By",    // 6
    "(Tagged Value) Created By",    // 7: the same tagged value again
    "(Tagged Value) Created On",    // 8
    "Priority",                     // 9: read from PDATA2
    "(Tagged Value) Not Carried",   // 10
    "(Calculated) Other",           // 11: calculated targets beyond column 4 have no value
    "Name",                         // 12
};

class OVDocTest : public SnapshotTest {
protected:
    // The linked package: One at the top, Two nested below it, a plain element with an
    // imported element nested below it, and the Trash Can with an archived element; beside
    // them a child package whose element is no part of the link.
    void SetUp() override {
        // The base SetUp has to run first: it creates the repository that Snapshot hands to the
        // document.
        SnapshotTest::SetUp();
        // One covers two edge cases. Its note has a bare LF, which must come out as CR LF, and its
        // Created On exists with an empty value, which must read differently from a tagged value
        // that is absent.
        one_ = Model().CreateElement(PackageId(), {.name = "One", .position = 10,
                                                   .fields = {{ElementField::Notes, "first\nsecond"},
                                                              {ElementField::Priority, "High"}},
                                                   .taggedValues = {{"Object Identifier", "REQ-1"},
                                                                    {"Created By", "ann"},
                                                                    {"Created On", ""}}});
        // One must exist already, since its id is the parent here. The two Created By values stand
        // on either side of the identifier, so the rule that the last one wins is also tried on
        // values that are not adjacent.
        two_ = Model().CreateElement(PackageId(), {.name = "Two", .parentId = one_, .position = 20,
                                                   .taggedValues = {{"Created By", "bob"},
                                                                    {"Object Identifier", "REQ-2"},
                                                                    {"Created By", "carl"}}});
        trashCan_ = Model().CreatePackage(PackageId(), "Trash Can").id;
        archived_ = Model().CreateElement(trashCan_, {.name = "Archived",
                                                      .fields = {{ElementField::Notes, "a\r\nb"}},
                                                      .taggedValues = {{"Object Identifier", "REQ-3"}}});
        // Plain has no Object Identifier and so gets no row, yet Below, nested under it, does.
        // That leaves Below with a parent id that no row answers to.
        plain_ = Model().CreateElement(PackageId(), {.name = "Plain", .taggedValues = {{"Other", "x"}}});
        belowPlain_ = Model().CreateElement(PackageId(), {.name = "Below", .parentId = plain_,
                                                          .taggedValues = {{"Object Identifier", "REQ-5"}}});
        // REQ-9 sits in a child package that is not the Trash Can. If child packages were read in
        // general, the snapshot would have a sixth row.
        const std::int32_t elsewhere = Model().CreatePackage(PackageId(), "Elsewhere").id;
        Model().CreateElement(elsewhere, {.name = "Foreign", .taggedValues = {{"Object Identifier", "REQ-9"}}});
    }

    // The callback must be set before the load, because notices arrive while it runs. They are
    // appended to notices_, so a test that loads more than once has to copy or clear the list
    // between loads.
    CellTable Load(OVDoc& doc) {
        doc.Notice = [this](const std::string& line) { notices_.push_back(line); };
        doc.Load();
        return doc.GetData();
    }

    std::int32_t one_ = 0, two_ = 0, trashCan_ = 0, archived_ = 0, plain_ = 0, belowPlain_ = 0;
    std::vector<std::string> notices_;
};

TEST_F(OVDocTest, HoldsTheImportedElementsOfThePackageAndItsTrashCan) {
    OVDoc doc = Snapshot(kUserTargets);
    const CellTable records = Load(doc);

    ASSERT_EQ(Rewriting().queries.size(), 3u);  // the elements' range, the tagged values, the elements
    for (const std::string& query : Rewriting().queries)
        EXPECT_NE(query.find("IN (" + std::to_string(PackageId()) + "," + std::to_string(trashCan_) + ")"),
                  std::string::npos)
            << query;
    ASSERT_EQ(records.Rows(), 5);
    ASSERT_EQ(records.Columns(), 13);
    const std::int32_t ids[] = {one_, two_, archived_, belowPlain_};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(Cell(records.At(row, 0)).Get(), Cell::Value(ids[row - 1])) << row;
}

TEST_F(OVDocTest, ReadsEveryKindOfTarget) {
    OVDoc doc = Snapshot(kUserTargets);
    const CellTable records = Load(doc);
    auto cell = [&records](int row, int column) { return Cell(records.At(row, column)).Get(); };
    const Cell::Value empty;

    // One, at the top of the package.
    EXPECT_EQ(cell(1, 1), Cell::Value("REQ-1"));
    EXPECT_EQ(cell(1, 2), empty);
    EXPECT_EQ(cell(1, 3), Cell::Value(""));  // the empty text, not an empty cell
    EXPECT_EQ(cell(1, 4), Cell::Value(10.0));
    EXPECT_EQ(cell(1, 5), Cell::Value("first\r\nsecond"));
    EXPECT_EQ(cell(1, 6), Cell::Value("ann"));
    EXPECT_EQ(cell(1, 7), Cell::Value("ann"));
    EXPECT_EQ(cell(1, 8), Cell::Value(""));  // carried without a value
    EXPECT_EQ(cell(1, 9), Cell::Value("High"));
    EXPECT_EQ(cell(1, 10), empty);  // not carried
    EXPECT_EQ(cell(1, 11), empty);
    EXPECT_EQ(cell(1, 12), Cell::Value("One"));

    // Two, nested below One: its parent's identifier; of two tagged values of a name the last.
    EXPECT_EQ(cell(2, 3), Cell::Value("REQ-1"));
    EXPECT_EQ(cell(2, 4), Cell::Value(20.0));
    EXPECT_EQ(cell(2, 6), Cell::Value("carl"));
    EXPECT_EQ(cell(2, 7), Cell::Value("carl"));
    EXPECT_EQ(cell(2, 8), empty);

    // The archived element: CR LF and LF in the model both read as CR LF.
    EXPECT_EQ(cell(3, 1), Cell::Value("REQ-3"));
    EXPECT_EQ(cell(3, 5), Cell::Value("a\r\nb"));
}

TEST_F(OVDocTest, TaggedValuesAskedForInRangesGiveTheSameRecords) {
    OVDoc whole = Snapshot(kUserTargets);
    const CellTable expected = Load(whole);
    const std::size_t queriesOfOne = Rewriting().queries.size();
    OVDoc ranged = Snapshot(kUserTargets);
    ranged.TaggedValuesPerQuery = 1;  // each element in a range of its own
    const CellTable records = Load(ranged);

    EXPECT_GT(Rewriting().queries.size() - queriesOfOne, queriesOfOne + 2);
    ASSERT_EQ(records.Rows(), expected.Rows());
    ASSERT_EQ(records.Columns(), expected.Columns());
    for (int row = 0; row < records.Rows(); ++row)
        for (int column = 0; column < records.Columns(); ++column)
            EXPECT_TRUE(CellsEqual(records.At(row, column), expected.At(row, column))) << row << "," << column;
    EXPECT_EQ(Cell(records.At(2, 6)).Get(), Cell::Value("carl"));
}

TEST_F(OVDocTest, RangeOfTheElementsThatIsNoRangeIsAnError) {
    const char* const rows[] = {
        "<Row><Elements>x</Elements></Row>",
        "<Row><Elements>-1</Elements></Row>",
        "<Row><Elements>2</Elements><LowestId>5</LowestId></Row>",
        "<Row><Elements>2</Elements><LowestId>5</LowestId><HighestId>4</HighestId></Row>",
        "<Row><Elements>2</Elements><LowestId>1</LowestId><HighestId>99999999999</HighestId></Row>",
        "",  // a count without its row
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        Rewriting().rewrite = [row](std::string) {
            return "<OVDATA><Dataset_0><Data>" + std::string(row) + "</Data></Dataset_0></OVDATA>";
        };
        OVDoc doc = Snapshot({});
        try {
            doc.Load();
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_NE(error.Description().find("element range query cannot be read"), std::string::npos)
                << error.Description();
        }
    }
}

TEST_F(OVDocTest, ParentOutsideTheSnapshotCountsAsNoneAndIsReported) {
    OVDoc doc = Snapshot({});
    const CellTable records = Load(doc);
    EXPECT_EQ(Cell(records.At(4, 1)).Get(), Cell::Value("REQ-5"));
    EXPECT_EQ(Cell(records.At(4, 3)).Get(), Cell::Value(""));
    EXPECT_EQ(notices_, (std::vector<std::string>{"REQ-5: the parent element (id " + std::to_string(plain_) +
                                                  ") is not an imported element of the package; the element is "
                                                  "treated as a top-level element"}));
}

// An element moved below one that the host numbered after it is read before its parent: its
// records, one per identifier, still hold the parent's identifier, and nothing is reported but
// the parent outside the snapshot.
TEST_F(OVDocTest, ParentNumberedAfterItsChildHoldsItsIdentifier) {
    const std::int32_t newer = Model().CreateElement(PackageId(), {.name = "Newer",
                                                                   .taggedValues = {{"Object Identifier", "REQ-7"}}});
    Model().CreateElement(PackageId(), {.name = "Below newer", .parentId = newer,
                                        .taggedValues = {{"Object Identifier", "REQ-8"}}});
    const host::ElementPtr twin = Repo().ElementFromId(two_);
    twin->SetParentId(newer);
    twin->Save();
    const host::TaggedValuePtr second = twin->TaggedValues()->Create("Object Identifier", "");
    second->SetValue("REQ-2b");
    second->Save();

    OVDoc doc = Snapshot({});
    const CellTable records = Load(doc);
    auto cell = [&records](int row, int column) { return Cell(records.At(row, column)).Get(); };
    ASSERT_EQ(records.Rows(), 8);
    EXPECT_EQ(cell(2, 3), Cell::Value("REQ-7"));  // both records of Two
    EXPECT_EQ(cell(3, 3), Cell::Value("REQ-7"));
    EXPECT_EQ(cell(6, 1), Cell::Value("REQ-7"));
    EXPECT_EQ(cell(7, 1), Cell::Value("REQ-8"));
    EXPECT_EQ(cell(7, 3), Cell::Value("REQ-7"));  // a parent made before its child
    EXPECT_EQ(notices_.size(), 1u);
}

TEST_F(OVDocTest, ColumnNamesAreReadInEachOfTheirThreeForms) {
    OVDoc asNamed = Snapshot(kUserTargets);
    const CellTable expected = Load(asNamed);
    const std::vector<std::string> expectedNotices = notices_;

    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const std::pair<const char*, std::function<std::string(std::string)>> forms[] = {
        {"upper case", [upper](std::string answer) { return RenameColumns(answer, upper); }},
        {"lower case", [lower](std::string answer) { return RenameColumns(answer, lower); }},
        {"no empty Value", [](std::string answer) { return ReplaceAll(answer, "<Value></Value>", ""); }},
    };
    for (const auto& [name, rewrite] : forms) {
        SCOPED_TRACE(name);
        Rewriting().rewrite = rewrite;
        notices_.clear();
        OVDoc doc = Snapshot(kUserTargets);
        const CellTable records = Load(doc);
        ASSERT_EQ(records.Rows(), expected.Rows());
        ASSERT_EQ(records.Columns(), expected.Columns());
        for (int row = 0; row < records.Rows(); ++row)
            for (int column = 0; column < records.Columns(); ++column)
                EXPECT_EQ(Cell(records.At(row, column)).Get(), Cell(expected.At(row, column)).Get()) << row << ", " << column;
        EXPECT_EQ(notices_, expectedNotices);
    }
}

TEST_F(OVDocTest, UnknownElementFieldStopsTheLoad) {
    // Adding the target succeeds, because any text without a known prefix is taken as a field
    // name. The name is first checked when Load reads a row.
    OVDoc doc = Snapshot({"Colour"});
    try {
        doc.Load();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 0x80040001u);
        EXPECT_EQ(error.Description(), "Unknown field: Colour");
    }
}

// Each identifier of an element is a record of its own with the same cells; a child names the
// element by its first identifier, and each record whose parent is not imported is reported.
TEST_F(SnapshotTest, ElementWithTwoIdentifiersGivesARecordForEach) {
    const std::string notes(3000, 'n');  // copied within the table as its texts grow
    const std::int32_t plain = Model().CreateElement(PackageId(), {.name = "Plain"});
    const std::int32_t twin = Model().CreateElement(
        PackageId(), {.name = "Twin", .parentId = plain, .fields = {{ElementField::Notes, notes}},
                      .taggedValues = {{"Object Identifier", "T-1"}, {"Created By", "dan"}, {"Object Identifier", "T-2"}}});
    Model().CreateElement(PackageId(), {.name = "Child", .parentId = twin, .taggedValues = {{"Object Identifier", "C-1"}}});
    std::vector<std::string> notices;
    OVDoc doc = Snapshot({"Notes", "(Tagged Value) Created By"});
    doc.Notice = [&notices](const std::string& line) { notices.push_back(line); };
    doc.Load();

    const CellTable& records = doc.GetData();
    ASSERT_EQ(records.Rows(), 4);
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(records.At(row, 0).AsInt32(), twin);
        EXPECT_EQ(records.At(row, 1).Text(), "T-2");  // of two tagged values of a name the last
        EXPECT_EQ(Cell(records.At(row, 3)).Get(), Cell::Value(""));
        EXPECT_EQ(records.At(row, 5).Text(), notes);
        EXPECT_EQ(records.At(row, 6).Text(), "dan");
        EXPECT_EQ(doc.PackageIdOf(row), PackageId());
    }
    EXPECT_EQ(records.At(3, 1).Text(), "C-1");
    EXPECT_EQ(Cell(records.At(3, 3)).Get(), Cell::Value("T-1"));
    const std::string notImported = ": the parent element (id " + std::to_string(plain) +
                                    ") is not an imported element of the package; the element is treated as a "
                                    "top-level element";
    EXPECT_EQ(notices, (std::vector<std::string>{"T-1" + notImported, "T-2" + notImported}));
}

TEST_F(SnapshotTest, PackageWithoutTrashCanIsQueriedAlone) {
    Model().CreateElement(PackageId(), {.name = "One", .taggedValues = {{"Object Identifier", "REQ-1"}}});
    OVDoc doc = Snapshot({});
    doc.Load();
    // Without a Trash Can the number of queries is the same; just the list of ids shrinks to one,
    // with no trailing comma.
    ASSERT_EQ(Rewriting().queries.size(), 3u);
    for (const std::string& query : Rewriting().queries)
        EXPECT_NE(query.find("IN (" + std::to_string(PackageId()) + ")"), std::string::npos) << query;
    EXPECT_EQ(doc.GetData().Rows(), 2);
}

TEST_F(SnapshotTest, PackageWithoutImportedElementsGivesOnlyRowZero) {
    Model().CreateElement(PackageId(), {.name = "Plain", .taggedValues = {{"Other", "x"}}});
    OVDoc doc = Snapshot({"Colour"});  // no row is read, so the unknown field is not met
    doc.Load();
    EXPECT_EQ(doc.GetData().Rows(), 1);
    // Six columns are column 0, the four fixed targets and Colour: the table has its full width
    // even when no element is found.
    EXPECT_EQ(doc.GetData().Columns(), 6);
}

TEST_F(SnapshotTest, AnswerThatDoesNotParseIsAnError) {
    Rewriting().rewrite = [](std::string) { return std::string("<OVDATA><Dataset_0>"); };
    OVDoc doc = Snapshot({});
    EXPECT_THROW(doc.Load(), Error);
}

TEST_F(SnapshotTest, LargeNestedAnswerIsReadInLinearTime) {
    constexpr int kElements = 100000;
    Rewriting().rewrite = [this](std::string) {
        const std::string& query = Rewriting().queries.back();
        if (query.find("COUNT(") != std::string::npos)
            return "<OVDATA><Dataset_0><Data><Row><Elements>" + std::to_string(kElements) +
                   "</Elements><LowestId>1</LowestId><HighestId>" + std::to_string(kElements) +
                   "</HighestId></Row></Data></Dataset_0></OVDATA>";
        const bool taggedValues = query.find("[Property]") != std::string::npos;
        std::string answer = "<OVDATA><Dataset_0><Data>";
        for (int id = 1; id <= kElements; ++id) {
            const std::string row = "<Row><Object_ID>" + std::to_string(id) + "</Object_ID>";
            if (!taggedValues) {
                answer += row + "<ParentID>" + std::to_string(id - 1) + "</ParentID><TPos>" + std::to_string(id) +
                          "</TPos></Row>";
                continue;
            }
            answer += row + "<Property>Object Identifier</Property><Value>R-" + std::to_string(id) + "</Value></Row>";
            answer += row + "<Property>Created By</Property><Value>u" + std::to_string(id) + "</Value></Row>";
        }
        return answer + "</Data></Dataset_0></OVDATA>";
    };
    OVDoc doc = Snapshot({"(Tagged Value) Created By"});
    // One range for all ids, even at the first range's guess per element: the answer above holds them all.
    doc.TaggedValuesPerQuery = std::numeric_limits<std::int32_t>::max();
    const auto start = std::chrono::steady_clock::now();
    doc.Load();
    // Generous for a sanitizer build; a lookup that scans the answer per element takes far longer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));

    const CellTable records = doc.GetData();
    ASSERT_EQ(records.Rows(), kElements + 1);
    EXPECT_EQ(Cell(records.At(1, 3)).Get(), Cell::Value(""));
    for (int row = 2; row <= kElements; ++row) {
        ASSERT_EQ(Cell(records.At(row, 3)).Get(), Cell::Value("R-" + std::to_string(row - 1))) << row;
        ASSERT_EQ(Cell(records.At(row, 5)).Get(), Cell::Value("u" + std::to_string(row))) << row;
    }
}

// AddTarget needs neither a repository nor a package, so a bare document is enough here.
TEST(OVDocTargets, KindAndNameFollowThePrefix) {
    struct Case {
        const char* target;
        std::int32_t kind;
        const char* name;
    };
    // The space after the prefix is not part of the name, and a prefix with nothing after it gives
    // an empty name rather than a field.
    const Case cases[] = {
        {"(Tagged Value) Created By", TargetSpec::kTaggedValue, "Created By"},
        {"(Tagged Value)", TargetSpec::kTaggedValue, ""},
        {"(Calculated) Parent", TargetSpec::kCalculated, "Parent"},
        {"Name", TargetSpec::kField, "Name"},
        {"(tagged value) X", TargetSpec::kField, "(tagged value) X"},  // the prefix is case-sensitive
    };
    OVDoc doc;
    for (const Case& c : cases) doc.AddTarget(c.target);
    // Entry 0 of the targets is not one that was added, so that a target's index equals its
    // column: case i is found at i + 1, and five cases give six entries.
    ASSERT_EQ(doc.Targets().size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(doc.Targets()[i + 1].Kind, cases[i].kind) << cases[i].target;
        EXPECT_EQ(doc.Targets()[i + 1].Name, cases[i].name) << cases[i].target;
    }
}

}  // namespace
}  // namespace torvik::testing_import
