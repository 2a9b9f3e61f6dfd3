// Module paths, view names and object numbers holding "~", line breaks or DXL syntax: the
// scripts' parameters carry them whole and as data, so the import and Locate in DOORS work on
// the linked module and view and no other, and an odd number is an unknown object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "addin/OVDoors.h"
#include "import_run/ImportFixture.h"
#include "support/CaseName.h"

namespace torvik::testing_import {
namespace {

constexpr const char kLinkedText[] = "Object of the linked module";
constexpr const char kDecoyText[] = "Object of the decoy";
constexpr const char kTextRules[] = "Object Identifier --> (Tagged Value)\r\nObject Text --> Notes\r\n";
constexpr const char kLocateRules[] = "Object Text --> Name\r\nAbsolute Number --> (Tagged Value)\r\n";

struct PathCase {
    std::string name;
    std::string path;
    std::string view;   // empty: the link restricts to no view
    std::string decoy;  // the path a wrong reading of the parameter would find
};

// A world of two open modules with one object each: the linked one, with the case's view
// showing its object, and the decoy.
std::string WorldOf(const PathCase& c) {
    nlohmann::json linked = {{"path", c.path}, {"prefix", "T"}, {"open", true}, {"displayed", true},
                             {"objects", {{{"absno", 1}, {"text", kLinkedText}}}}};
    if (!c.view.empty()) linked["views"] = {{{"name", c.view}, {"displays", {1}}}};
    const nlohmann::json decoy = {{"path", c.decoy}, {"prefix", "D"}, {"open", true}, {"displayed", true},
                                  {"objects", {{{"absno", 1}, {"text", kDecoyText}}}}};
    return nlohmann::json{{"modules", {decoy, linked}}}.dump();
}

using testing_support::CaseName;

void Locate(host::Repository& repository) {
    OVDoors addin;
    addin.OV_MenuClick(repository, "-DOORS", "&Locate in DOORS");
}

class ModulePathTest : public ImportTest, public ::testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(WorldOf(GetParam()));
    }

    void LinkTheModule(const std::string& rules) {
        LinkPackage(PackageId(), PackageGuid(), rules, GetParam().view, GetParam().path);
    }
};

TEST_P(ModulePathTest, ImportReadsTheLinkedModuleThroughTheLinkedView) {
    LinkTheModule(kTextRules);
    Import();
    EXPECT_TRUE(MessageTexts().empty());
    const ModelView imported = View();
    ASSERT_EQ(imported.elements.size(), 1u) << imported.Text();
    EXPECT_EQ(imported.elements.begin()->second.fields.at("Notes"), kLinkedText);
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].module, GetParam().path);
    if (!GetParam().view.empty()) {
        EXPECT_EQ(Doors().GetModule(GetParam().path).loadedView, GetParam().view);
    }
}

TEST_P(ModulePathTest, LocateFindsTheObjectOfTheLinkedModuleInTheLinkedView) {
    LinkTheModule(kLocateRules);
    Import();
    Doors().ClearRuns();
    Model().SelectElement(Model().FindElement(PackageId(), kLinkedText));
    Locate(Repo());
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].answer, "");
    EXPECT_EQ(Doors().GetModule(GetParam().path).currentObject, 1);
    EXPECT_FALSE(Doors().GetModule(GetParam().decoy).currentObject.has_value());
    if (!GetParam().view.empty()) {
        EXPECT_EQ(Doors().GetModule(GetParam().path).loadedView, GetParam().view);
    }
}

// The options text keeps the view to its first CR LF, so a view holds a line feed or a
// carriage return alone.
INSTANTIATE_TEST_SUITE_P(
    Names, ModulePathTest,
    ::testing::Values(PathCase{"TildesThatReadAsMoreFields", "/P/A~0~Standard view", "", "/P/A"},
                      PathCase{"ViewWithTildeQuotesAndBackslash", "/P/Q~R", "V~1 \\ \"x\"", "/P/Q"},
                      PathCase{"LineFeeds", "/P/Line\nfeed", "View\nfeed", "/P/Line"},
                      PathCase{"CarriageReturns", "/P/Cr\r\nLf", "View\rcr", "/P/Cr"},
                      PathCase{"StatementEndAndLineComment", "/P/\"; halt; //", "\"; halt; //", "/P/"},
                      PathCase{"CallInsideTheQuotes", "/P/\") oleSetResult(\"x", "\") oleSetResult(\"x", "/P/\")"},
                      PathCase{"BlockComment", "/P/a /* b */ c", "/* */", "/P/a  c"},
                      PathCase{"EscapeAsText", "/P/\\n", "\\n", "/P/\n"}),
    CaseName{});

struct NumberCase {
    std::string name;
    std::string number;  // the element's "Absolute Number"
};

class OddNumberTest : public ImportTest, public ::testing::WithParamInterface<NumberCase> {};

// The number reaches the script whole as its second field: the module and the view are still
// the linked ones, and the number names no object.
TEST_P(OddNumberTest, LocateAnswersThatNoObjectHasIt) {
    constexpr const char kPath[] = "/P/M";
    constexpr const char kView[] = "V";
    const std::string& number = GetParam().number;
    InstallDoors(WorldOf({"", kPath, kView, "/P/Decoy"}));
    LinkPackage(PackageId(), PackageGuid(), kLocateRules, kView, kPath);
    Model().SelectElement(Model().CreateElement(
        PackageId(), {.name = "Odd", .taggedValues = {{.name = "Absolute Number", .value = number}}}));
    Locate(Repo());
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].answer, "Error: Object ID '" + number + "' not found in DOORS Module.");
    EXPECT_EQ(Doors().Runs()[0].module, kPath);
    EXPECT_EQ(Doors().GetModule(kPath).loadedView, kView);
    EXPECT_FALSE(Doors().Runs()[0].located.has_value());
    EXPECT_TRUE(MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, OddNumberTest,
    ::testing::Values(NumberCase{"LineFeed", "1\n"}, NumberCase{"CrLf", "1\r\n"},
                      NumberCase{"TildesThatReadAsMoreFields", "1~0~V"},
                      NumberCase{"StatementEndAndLineComment", "1\"; halt; //"},
                      NumberCase{"CallInsideTheQuotes", "1\") oleSetResult(\"x"},
                      NumberCase{"BlockComment", "/* */1"}, NumberCase{"EscapeAsText", "1\\n"},
                      NumberCase{"EscapedTilde", "1\\~"}),
    CaseName{});

}  // namespace
}  // namespace torvik::testing_import
