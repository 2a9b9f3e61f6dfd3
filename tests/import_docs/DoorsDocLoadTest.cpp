// Reading an export file: the first load, the one repair, and files that cannot be read.
#include <gtest/gtest.h>

#include <memory>

#include "import/DoorsDoc.h"
#include "import_docs/DoorsDocFixture.h"
#include "import_docs/ExportFiles.h"
#include "platform/Error.h"
#include "platform/Xml.h"
#include "support/ReproFiles.h"

namespace torvik::testing_import {
namespace {

// The parser's record for a file, as the document's own loader sees it.
platform::XmlParseError ParseErrorOf(const std::string& path) {
    // The expected messages are built from this record instead of fixed texts, so the tests do not
    // depend on the parser's wording. The load must fail for the record to describe a fault.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    EXPECT_FALSE(document->Load(path));
    return document->ParseError();
}

TEST_F(DoorsDocTest, FileThatParsesIsReadWithoutOutput) {
    DoorsDoc doc = FixedFields();
    const CellTable values =
        Read(doc, ExportXml({{.identifier = "M-1", .values = {{kObjectLevel, "1"}}},
                             {.identifier = "M-2", .parent = "M-1", .values = {{kObjectLevel, "2"}}}}));
    EXPECT_TRUE(OutputLines().empty());
    // Two objects and row zero make 3 rows; the absolute number in column 0 and the four announced
    // fields make 5 columns.
    ASSERT_EQ(values.Rows(), 3);
    ASSERT_EQ(values.Columns(), 5);
    EXPECT_TRUE(values.At(0, 1).IsEmpty());
    // ExportXml numbers its records from 1, so the second object carries a0 = 2.
    EXPECT_EQ(Cell(values.At(2, 0)).Get(), Cell::Value(2.0));  // the absolute number, a double
    EXPECT_EQ(values.At(2, 1).Text(), "M-2");
    EXPECT_EQ(values.At(2, 2).Text(), "2");
    EXPECT_EQ(values.At(2, 3).Text(), "M-1");
    // M-1 has no parent, so ObjectXml writes no a10 element for it, and the cell stays empty
    // instead of holding an empty text.
    EXPECT_TRUE(values.At(1, 3).IsEmpty());
    // "Object Identifier" has ID 1 in the attribute list, and the node name is "a" followed by
    // that ID.
    EXPECT_EQ(doc.Fields()[1].AttrNode, "a1");
    EXPECT_EQ(doc.Fields()[4].AttrNode, "");  // "Field Position" is never read from the file
}

// XML 1.0 forbids the control character 0x07, so the first load fails; taking it out is enough for
// the second to succeed.
TEST_F(DoorsDocTest, RejectedFileIsRepairedOnceAndReadFromTheCopy) {
    const std::string text = ExportXml({{.identifier = "M-1", .values = {{kObjectText, "bell\x07here"}}}});
    // Written ahead of Read so that the parser's reason is known beforehand. Read then writes the
    // same bytes to the same path, which keeps that reason valid.
    WriteFile(ExportPath(), text);
    const platform::XmlParseError error = ParseErrorOf(ExportPath());

    DoorsDoc doc = FixedFields();
    // The fifth announced field, so its value lands in column 5.
    doc.AddField("Object Text");
    const CellTable values = Read(doc, text);

    EXPECT_EQ(OutputLines(), (std::vector<std::string>{"XML Error detected - " + ExportPath() + " - " + error.reason,
                                                       "Attempting to post-process xml file...", "Success."}));
    EXPECT_EQ(values.At(1, 5).Text(), "bellhere");
    EXPECT_EQ(ReadFile(ExportPath()), text);  // the export itself is left as it was
}

TEST_F(DoorsDocTest, FileStillRejectedAfterRepairIsAnErrorWithTheParserRecord) {
    // Two faults on purpose: the repair takes out the 0x01 but leaves the unclosed elements, so
    // the copy is rejected as well.
    const std::string text = "<DoorsModule><Attributes>\x01</Attributes><Objects>";  // also unclosed
    const std::string cleaned = "<DoorsModule><Attributes></Attributes><Objects>";
    const std::string copy = Desk().TempFolder() + "velldoors.tmp";
    // The bytes expected in the repaired copy, stored under another name. Parsing them here gives
    // the line, positions and reason that the error must report for the copy.
    WriteFile(Desk().TempFolder() + "cleaned.xml", cleaned);
    const platform::XmlParseError copyError = ParseErrorOf(Desk().TempFolder() + "cleaned.xml");
    WriteFile(ExportPath(), text);
    const platform::XmlParseError firstError = ParseErrorOf(ExportPath());

    try {
        Read(text);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 0x800403E9u);
        EXPECT_EQ(error.Source(), "DoorsDoc.Load");
        // The record belongs to the copy, not to the export: its path and positions are those of
        // the second load.
        EXPECT_EQ(error.Description(), "Error Parsing XML Result\r\nFile: " + copy + "\r\nLine: " +
                                           std::to_string(copyError.line) + "\r\nPos: " +
                                           std::to_string(copyError.linePos) + "\r\nAbs: " +
                                           std::to_string(copyError.filePos) + "\r\nReason: " + copyError.reason);
    }
    // The third line names the copy, and neither "Success." nor another attempt follows it: a file
    // is repaired at most once.
    EXPECT_EQ(OutputLines(),
              (std::vector<std::string>{"XML Error detected - " + ExportPath() + " - " + firstError.reason,
                                        "Attempting to post-process xml file...",
                                        "XML Error detected - " + copy + " - " + copyError.reason}));
    // The copy is still on disk after the error.
    EXPECT_EQ(ReadFile(copy), cleaned);
}

TEST_F(DoorsDocTest, MissingExportFileEndsInTheRepairsReadError) {
    DoorsDoc doc = FixedFields();
    // Load is called directly because Read would first write the export file.
    EXPECT_THROW(doc.Load(Desk().TempFolder() + "missing.xml", options_, Repo()), Error);
    // The failed load and the announced repair are reported; the repair then throws, so no third
    // line is written.
    ASSERT_EQ(OutputLines().size(), 2u);
    EXPECT_EQ(doc.GetData().Rows(), 0);
}

// Files that parse but lack a part that every export has are refused before the options
// follow them.
struct BrokenExport {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string xml;
    // A text that the error description must contain.
    std::string missing;
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class BrokenExports : public DoorsDocTest, public ::testing::WithParamInterface<BrokenExport> {};

TEST_P(BrokenExports, AreRefusedNamingWhatIsMissing) {
    try {
        Read(GetParam().xml);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrUnreadableExport);
        EXPECT_EQ(error.Source(), "DoorsDoc.Load");
        EXPECT_NE(error.Description().find(ExportPath()), std::string::npos) << error.Description();
        EXPECT_NE(error.Description().find(GetParam().missing), std::string::npos) << error.Description();
    }
    // No output means that no repair was tried: that step is for files the parser rejects.
    EXPECT_TRUE(OutputLines().empty());
    // A successful read stores its options in this tagged value, so its absence shows that the
    // refusal came before the save.
    EXPECT_FALSE(Repo().PackageFromId(PackageId())->Element()->TaggedValues()->GetByName("DoorsConnection"));
}

// In OtherRoot both parts exist, but the paths start at DoorsModule, so the attribute list is
// reported as missing. In the last case record 1 is complete, which shows that records are counted
// from 1 in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenExports,
    ::testing::Values(
        BrokenExport{"NoAttributes", "<DoorsModule><Objects/></DoorsModule>", "DoorsModule/Attributes"},
        BrokenExport{"NoObjects", "<DoorsModule>" + AttributesXml({}) + "</DoorsModule>", "DoorsModule/Objects"},
        BrokenExport{"OtherRoot", "<Module>" + AttributesXml({}) + "<Objects/></Module>", "DoorsModule/Attributes"},
        BrokenExport{"RecordWithoutAbsoluteNumber",
                     "<DoorsModule>" + AttributesXml({}) + "<Objects>" + ObjectXml(1, {.identifier = "M-1"}) +
                         "<Object><a1>M-2</a1></Object></Objects></DoorsModule>",
                     "object record 2 has no a0"}),
    [](const ::testing::TestParamInfo<BrokenExport>& param) { return std::string(param.param.name); });

// Exports in another encoding than UTF-8, with entity bombs or with an external entity that
// would silently read as an empty value: refused as unreadable before anything follows them.
class HostileExports : public DoorsDocTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileExports, AreRefusedAsUnreadableAndChangeNothing) {
    const std::string text = testing_support::ReadReproFile(GetParam());
    try {
        Read(text);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrUnreadableExport);
        EXPECT_EQ(error.Source(), "DoorsDoc.Load");
    }
    EXPECT_FALSE(Repo().PackageFromId(PackageId())->Element()->TaggedValues()->GetByName("DoorsConnection"));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileExports,
                         ::testing::Values("export-uaf-iconv-utf7.xml", "export-uaf-iconv-cp1252.xml",
                                           "export-billion-laughs-text.xml", "export-billion-laughs-attr.xml",
                                           "export-quadratic-blowup.xml", "export-xxe-not-loaded.xml"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             // Test names allow no dots or hyphens: "export-xxe-not-loaded.xml" is
                             // cut at the dot and becomes "exportxxenotloaded".
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(DoorsDocTest, ReadingSavesTheOptionsWithTheModulesAttributes) {
    // No objects are needed, since the saved options take up the attribute list; the user
    // attribute gets ID 12 there.
    Read(ExportXml({}, {"Priority Class"}));
    host::TaggedValuePtr stored =
        Repo().PackageFromId(PackageId())->Element()->TaggedValues()->GetByName("DoorsConnection");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->Notes().find("Priority Class"), std::string::npos) << stored->Notes();
}

// The export script writes the attribute list first; a file that has it after the objects,
// or a second list or object list, reads as the first of each.
TEST_F(DoorsDocTest, PartsAreFoundInAnyOrder) {
    const std::string objects = "<Objects>" + ObjectXml(7, {.identifier = "M-7", .parent = "M-1"}) + "</Objects>";
    // Each later part would show if it counted: a merged object list would add a third row with
    // number 9, and the empty second attribute list would leave the identifier and parent
    // unresolved.
    const CellTable values = Read("<DoorsModule>" + objects + AttributesXml({}) +
                                  "<Objects><Object><a0>9</a0></Object></Objects><Attributes/></DoorsModule>");
    ASSERT_EQ(values.Rows(), 2);
    EXPECT_EQ(Cell(values.At(1, 0)).Get(), Cell::Value(7.0));
    EXPECT_EQ(values.At(1, 1).Text(), "M-7");
    EXPECT_EQ(values.At(1, 3).Text(), "M-1");
}

TEST_F(DoorsDocTest, ExportWithoutObjectsGivesOnlyRowZero) {
    // Row zero comes from the load itself, not from the objects; before a load the table has no
    // rows at all.
    const CellTable values = Read(ExportXml({}));
    EXPECT_EQ(values.Rows(), 1);
    EXPECT_EQ(values.Columns(), 5);
}

TEST_F(DoorsDocTest, NoTableBeforeLoad) {
    EXPECT_EQ(FixedFields().GetData().Rows(), 0);
}

}  // namespace
}  // namespace torvik::testing_import
