// Script 103: the module export file and the ways the script opens, shows and closes modules.
#include "DoorsFixture.h"

namespace torvik::sim::doors::testing {
namespace {

// Runs script 103 on a fixed world of three modules and checks the file it writes, as raw bytes
// where the exact form matters and parsed where the content does. The parameter has the form
// module~flag~view, and the answer is the file's path or a text starting with "Error: ". Export
// passes the path on to helpers that load the file again and give each object's values by element
// name. Exports can also open a module or load a view, so several tests look at the world
// afterwards, and calls within one test build on each other.
constexpr const char* kModule = "/P/Reqs";

// 1 Intro                 5 Tables
//   2 Scope                 6 table
//   3 Purpose (hidden)        7 row
//     4 Detail                  8 cell
// 9 deleted, 10 unreadable, 11 text with markup
constexpr const char* kDatabase = R"({"modules": [
  {"path": "/P/Reqs", "prefix": "R",
   "attributes": [{"name": "Priority"}, {"name": "Last Modified By", "system": true},
                  {"name": "Owner", "object": false}, {"name": "Risk \"A\" & <B>"}],
   "views": [{"name": "Children", "displays": [2, 4, 8, 11]},
             {"name": "Broken", "displays": [1], "loadable": false}],
   "objects": [
     {"absno": 1, "heading": "Intro", "createdBy": "ann", "children": [
       {"absno": 2, "text": "Scope", "shortText": "S", "createdOn": "01/02/2023",
        "lastModifiedOn": "03/04/2023",
        "values": {"Priority": "High", "Last Modified By": "bob", "Risk \"A\" & <B>": "low"}},
       {"absno": 3, "text": "Purpose", "hiddenInDisplay": true, "children": [
         {"absno": 4, "text": "Detail\nsecond line"}]}]},
     {"absno": 5, "heading": "Tables", "children": [
       {"absno": 6, "table": "table", "children": [
         {"absno": 7, "table": "row", "children": [
           {"absno": 8, "table": "cell", "text": "cell A"}]}]}]},
     {"absno": 9, "text": "Gone", "deleted": true},
     {"absno": 10, "text": "Secret", "unreadable": true},
     {"absno": 11, "number": "9.9", "text": "a < b & c > d \"q\""}]},
  {"path": "/P/Empty", "prefix": "E"},
  {"path": "/P/Numbers", "prefix": "N", "objects": [
     {"absno": 1, "heading": "A", "children": [
       {"absno": 2, "text": "a"},
       {"absno": 3, "heading": "A.1", "children": [{"absno": 4, "text": "b"}]},
       {"absno": 5},
       {"absno": 6, "heading": "A.2"}]},
     {"absno": 7, "text": "top", "children": [
       {"absno": 8, "heading": "below a text"},
       {"absno": 9, "text": "c"}]},
     {"absno": 10, "heading": "H", "text": "and text"},
     {"absno": 11, "heading": "B"}]}
]})";

class ExportScriptTest : public DoorsTest {
protected:
    // The base class resets the desktop first, because Load installs the world on it. Each test
    // therefore starts with all modules closed.
    void SetUp() override {
        DoorsTest::SetUp();
        Load(kDatabase);
    }

    // Runs the export and answers the file's path; fails the test on an error answer.
    std::string Export(const std::string& parameter) {
        const std::string answer = Run(103, parameter);
        // The check does not stop the test: an error text is still returned and then used as a
        // path by the caller.
        EXPECT_EQ(answer.rfind("Error: ", 0), std::string::npos) << answer;
        return answer;
    }

    // The file is parsed anew on each call. If the number is missing, the failure is recorded and
    // an empty map comes back, on which the caller's at() throws.
    ObjectValues ObjectOf(const std::string& path, const std::string& number) {
        for (const ObjectValues& object : ExportedObjects(path))
            if (object.at("a0") == number) return object;
        ADD_FAILURE() << "object " << number << " is not in the export";
        return {};
    }
};

TEST_F(ExportScriptTest, FileStartsAsTheDomSavesTheScriptsDocument) {
    const std::string path = Export("/P/Reqs~0~~");
    EXPECT_EQ(path.rfind(torvik::headless::Desktop().TempFolder(), 0), 0u) << path;
    const std::string text = ReadBytes(path);
    // Searching backwards from position 0 can match just at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='UTF-8'?>\r\n<DoorsModule><Attributes>"
                         "<Attribute Name=\"Absolute Number\" ID=\"0\"/>",
                         0),
              0u)
        << text.substr(0, 200);
}

TEST_F(ExportScriptTest, AttributesAreTheFixedTwelveThenTheModulesObjectAttributes) {
    const std::string path = Export("/P/Reqs~1~~");
    auto document = torvik::platform::CreateXmlDocument();
    ASSERT_TRUE(document->Load(path));
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& node : document->SelectNodes("/DoorsModule/Attributes/Attribute"))
        attributes.emplace_back(*node->GetAttribute("ID"), *node->GetAttribute("Name"));
    // "Last Modified By" is a system attribute and "Owner" is not an object attribute, so both are
    // left out. They use up no ID either: Priority gets 12 and the Risk attribute 13.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"0", "Absolute Number"},   {"1", "Object Identifier"}, {"2", "Object Number"},
        {"3", "Object Level"},      {"4", "Object Text"},       {"5", "Object Short Text"},
        {"6", "Created By"},        {"7", "Created On"},        {"8", "Last Modified On"},
        {"9", "Object Heading"},    {"10", "Object Parent"},    {"11", "Object Text (Formatted)"},
        {"12", "Priority"},         {"13", "Risk \"A\" & <B>"}};
    EXPECT_EQ(attributes, expected);
    // Name before ID, markup escaped.
    EXPECT_NE(ReadBytes(path).find("<Attribute Name=\"Risk &quot;A&quot; &amp; &lt;B&gt;\" ID=\"13\"/>"),
              std::string::npos);
}

TEST_F(ExportScriptTest, AttributesOnlyExportOfAModuleWithoutUserAttributesHasTwelve) {
    const std::string path = Export("/P/Empty~1~~");
    // Without the closing bracket the search would find "<Objects>" as well as "<Objects/>".
    EXPECT_EQ(ReadBytes(path).find("<Objects"), std::string::npos);
    auto document = torvik::platform::CreateXmlDocument();
    ASSERT_TRUE(document->Load(path));
    const auto attributes = document->SelectNodes("/DoorsModule/Attributes/Attribute");
    ASSERT_EQ(attributes.size(), 12u);
    EXPECT_EQ(*attributes.back()->GetAttribute("ID"), "11");
    EXPECT_EQ(document->SelectNodes("/DoorsModule/Objects").size(), 0u);
}

TEST_F(ExportScriptTest, OnlyTheFlagOneLeavesTheObjectsOut) {
    struct Case {
        const char* parameter;
        bool objects;
    };
    // The flag is compared as a whole: "11", "yes" and an empty or absent flag all write the
    // objects.
    for (const Case& c : {Case{"/P/Reqs~1~~", false}, Case{"/P/Reqs~1~", false},
                          Case{"/P/Reqs~0~~", true}, Case{"/P/Reqs~~~", true},
                          Case{"/P/Reqs", true}, Case{"/P/Reqs~yes~", true}, Case{"/P/Reqs~11~", true}}) {
        const std::string text = ReadBytes(Export(c.parameter));
        // Looking for "<Objects>" works because this module has objects; an empty one writes
        // "<Objects/>".
        EXPECT_EQ(text.find("<Objects>") != std::string::npos, c.objects) << c.parameter;
    }
}

TEST_F(ExportScriptTest, ObjectsElementIsPresentAndEmptyForAModuleWithoutObjects) {
    const std::string text = ReadBytes(Export("/P/Empty~0~~"));
    EXPECT_NE(text.find("</Attributes><Objects/></DoorsModule>"), std::string::npos) << text;
}

TEST_F(ExportScriptTest, TrailingTildesMeanNoView) {
    const std::string withTwo = ReadBytes(Export("/P/Reqs~0~~"));
    const std::string withOne = ReadBytes(Export("/P/Reqs~0~"));
    EXPECT_EQ(withTwo, withOne);
    // The script closes the module again when it had to open it without a view.
    EXPECT_FALSE(world.GetModule(kModule).open);
}

TEST_F(ExportScriptTest, WithoutAViewEveryObjectIsWrittenButDeletedAndUnreadableOnes) {
    // 9 is deleted and 10 unreadable. 3 is hidden in the display but is written all the same,
    // since no view was asked for.
    const std::vector<std::string> expected = {"1", "2", "3", "4", "5", "6", "7", "8", "11"};
    EXPECT_EQ(ExportedNumbers(Export("/P/Reqs~0~~")), expected);
}

TEST_F(ExportScriptTest, ValuesOfAnObject) {
    const std::string path = Export("/P/Reqs~0~~");
    // Object 2 is the first text object below heading 1, hence "1-1" on level 2. It has no creator
    // and no heading, so a6 and a9 are absent. a12 and a13 are the module's own attributes.
    const ObjectValues expected = {
        {"a0", "2"},     {"a1", "R2"},         {"a2", "1-1"},          {"a3", "2"},
        {"a4", "Scope"}, {"a5", "S"},          {"a7", "01/02/2023"},   {"a8", "03/04/2023"},
        {"a10", "R1"},   {"a11", "{\\rtf1 Scope}"}, {"a12", "High"},   {"a13", "low"}};
    EXPECT_EQ(ObjectOf(path, "2"), expected);
    // Empty values have no element: a heading without text has no a4, a5 or a11.
    const ObjectValues heading = {{"a0", "1"}, {"a1", "R1"}, {"a2", "1"},
                                  {"a3", "1"}, {"a6", "ann"}, {"a9", "Intro"}};
    EXPECT_EQ(ObjectOf(path, "1"), heading);
    // Object 3 is the second text below heading 1 and has the number "1-2"; object 4 is the first
    // text below it, which gives "1-2-1" on level 3.
    EXPECT_EQ(ObjectOf(path, "4").at("a2"), "1-2-1");
    EXPECT_EQ(ObjectOf(path, "4").at("a3"), "3");
    // In the formatted text a line break becomes \par.
    EXPECT_EQ(ObjectOf(path, "4").at("a11"), "{\\rtf1 Detail\\par second line}");
    // A paragraph number that the world gives wins over the counted one.
    EXPECT_EQ(ObjectOf(path, "11").at("a2"), "9.9");
}

// DOORS numbers headings among their parent's headings and text objects (any object with text,
// or without a heading) among its text objects, after a hyphen.
TEST_F(ExportScriptTest, ObjectNumbersAreDoorsOwn) {
    std::vector<std::pair<std::string, std::string>> numbers;
    for (const ObjectValues& object : ExportedObjects(Export("/P/Numbers~0~~")))
        numbers.emplace_back(object.at("a0"), object.at("a2"));
    // 5 has neither heading nor text and counts as a text object, the second below 1. 7 is a text
    // on the top level, numbered from "0-1", with heading 8 and text 9 below it. 10 has a heading
    // but also text, so it continues the texts with "0-2", and 11 is then the second top heading.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", "1"},   {"2", "1-1"},   {"3", "1.1"},   {"4", "1.1-1"}, {"5", "1-2"},  {"6", "1.2"},
        {"7", "0-1"}, {"8", "0-1.1"}, {"9", "0-1-1"}, {"10", "0-2"},  {"11", "2"}};
    EXPECT_EQ(numbers, expected);
}

TEST_F(ExportScriptTest, MarkupIsEscapedInText) {
    const std::string text = ReadBytes(Export("/P/Reqs~0~~"));
    // Quotes stay as they are in element text, while in an attribute value they are written as
    // &quot;.
    EXPECT_NE(text.find("<a4>a &lt; b &amp; c &gt; d \"q\"</a4>"), std::string::npos);
}

TEST_F(ExportScriptTest, ControlCharactersAreWrittenRawAndMakeTheFileUnparseable) {
    // The escape ends after 01 because "y" is not a hexadecimal digit. XML 1.0 does not allow this
    // character, which is why the load below fails.
    world.SetValue(kModule, 2, "Object Text", "x\x01y");
    const std::string path = Export("/P/Reqs~0~~");
    EXPECT_NE(ReadBytes(path).find("<a4>x\x01y</a4>"), std::string::npos);
    auto document = torvik::platform::CreateXmlDocument();
    EXPECT_FALSE(document->Load(path));
    EXPECT_NE(document->ParseError().errorCode, 0);
}

// Object Parent: the parent's identifier when the object is a table part or the parent is
// displayed; a top-level object has none.
TEST_F(ExportScriptTest, ParentOfAClosedModuleFollowsTheDisplayItOpensWith) {
    const std::string path = Export("/P/Reqs~0~~");
    EXPECT_EQ(ObjectOf(path, "1").count("a10"), 0u);
    EXPECT_EQ(ObjectOf(path, "3").at("a10"), "R1");
    EXPECT_EQ(ObjectOf(path, "4").count("a10"), 0u);  // its parent 3 is hidden
    // Both 6 and 8 are table parts, so they name their parents whatever the display shows.
    EXPECT_EQ(ObjectOf(path, "6").at("a10"), "R5");
    EXPECT_EQ(ObjectOf(path, "8").at("a10"), "R7");
    EXPECT_TRUE(world.Runs().back().openedHidden);
    EXPECT_FALSE(world.GetModule(kModule).open);
}

TEST_F(ExportScriptTest, OpenModuleWithoutAViewIsExportedInStandardView) {
    world.OpenModule(kModule, true);
    const std::string path = Export("/P/Reqs~0~~");
    // In the standard view object 3 is displayed, so object 4 now names it as its parent, unlike
    // in the export of the closed module.
    EXPECT_EQ(ObjectOf(path, "4").at("a10"), "R3");
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.open);
    EXPECT_EQ(module.loadedView, std::optional<std::string>(kStandardView));
}

TEST_F(ExportScriptTest, ViewExportHasOnlyItsObjectsAndParentsItHidesOnlyForTableParts) {
    const std::string path = Export("/P/Reqs~0~Children");
    const std::vector<std::string> expected = {"2", "4", "8", "11"};
    EXPECT_EQ(ExportedNumbers(path), expected);
    // Parent 1 is not among the view's objects, and 2 is no table part. Object 8 is a cell, so it
    // names row 7 although the export leaves that row out.
    EXPECT_EQ(ObjectOf(path, "2").count("a10"), 0u);
    EXPECT_EQ(ObjectOf(path, "4").count("a10"), 0u);
    EXPECT_EQ(ObjectOf(path, "8").at("a10"), "R7");
    // The module that the script displayed stays open.
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.open);
    EXPECT_TRUE(module.displayed);
    EXPECT_EQ(module.loadedView, std::optional<std::string>("Children"));
}

TEST_F(ExportScriptTest, ErrorTexts) {
    struct Case {
        const char* parameter;
        const char* answer;
    };
    for (const Case& c : {
             // View names are compared with their case, so "children" is not "Children". "Broken"
             // exists but cannot be loaded, which has an error text of its own.
             Case{"/P/Nowhere~0~~", "Error: Module '/P/Nowhere' not found."},
             Case{"/P/Reqs~0~children", "Error: View 'children' not available."},
             Case{"/P/Reqs~0~Nothing", "Error: View 'Nothing' not available."},
             Case{"/P/Reqs~0~Broken", "Error: Could not load view 'Broken'."},
         }) {
        // Run is called directly because Export would record a failure for an error answer.
        EXPECT_EQ(Run(103, c.parameter), c.answer) << c.parameter;
    }
    // A view that failed still leaves the module displayed, as the script opened it so.
    EXPECT_TRUE(world.GetModule(kModule).displayed);
}

TEST_F(ExportScriptTest, EveryExportHasANewFile) {
    const std::string first = Export("/P/Reqs~0~~");
    const std::string second = Export("/P/Reqs~0~~");
    EXPECT_NE(first, second);
    // The first file is read after the second export, so this also shows that it was not
    // overwritten.
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
