// Modules crafted in DOORS or merely unusual: attribute names that look like mapping lines
// leave the user's rules alone, and a module whose content cannot be imported ends the run
// before anything is written, leaving the model and the link options as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Utilities.h"
#include "import_run/ImportFixture.h"
#include "support/ReproFiles.h"

namespace torvik::testing_import {
namespace {

// The module of the fixture files: prefix R, "General" (R1) with the children R2 and R3.
constexpr const char kWorld[] =
    R"({"modules": [{"path": "/Project/Requirements", "prefix": "R", "open": true, "displayed": true,)"
    R"( "attributes": [{"name": "Priority"}], "objects": [{"absno": 1, "heading": "General", "children": [)"
    R"({"absno": 2, "text": "The unit shall start in < 2 s.", "values": {"Priority": "High"}},)"
    R"({"absno": 3, "text": "Second", "values": {"Priority": "Low"}}]}]}]})";

class HostileModuleTest : public ImportTest {
protected:
    // Every later export of the module is this file instead.
    void ExportsAre(const std::string& bytes) {
        WrapDoors([bytes](platform::DoorsAutomation& doors, const std::string&) {
            if (FileExists(doors.Result())) WriteFile(doors.Result(), bytes);
        });
    }

    // Two imports of a module with an attribute whose name reads as a rule: the user's rule
    // Priority --> (Tagged Value) stays, the notes keep the object texts, and both runs say
    // that the attribute was left out, in the progress list and in the output tab.
    void ExpectRulesKeptAcrossImports(const std::string& leftOutName) {
        LinkWithRules();
        Import();
        Import();
        const std::string notice = "The DOORS attribute \"" + leftOutName +
                                   "\" is left out of the mapping list: a mapping rule cannot hold its name";
        EXPECT_NE(std::find(Lines().begin(), Lines().end(), notice), Lines().end());
        std::size_t outputs = 0;
        for (const headless::Event& event : HostEventsOf("output")) outputs += event.Field("text") == notice;
        EXPECT_EQ(outputs, 2u);

        const ModelView view = View();
        EXPECT_NE(view.options.find("Priority --> (Tagged Value)"), std::string::npos) << view.options;
        EXPECT_EQ(view.options.find("Priority --> Notes"), std::string::npos) << view.options;
        EXPECT_EQ(view.options.find("Priority --> Alias"), std::string::npos) << view.options;
        EXPECT_EQ(view.elements.at("R2").fields.at("Notes"), "The unit shall start in < 2 s.");
        EXPECT_EQ(view.elements.at("R2").fields.at("Alias"), "");
        EXPECT_EQ(view.elements.at("R3").fields.at("Notes"), "Second");
    }
};

TEST_F(HostileModuleTest, AttributeNamedLikeARuleInTheWorldIsLeftOut) {
    std::string world = testing_support::ReadReproFile("world-attr-name-injection.json");
    world.replace(world.find("/P/M"), 4, kModulePath);
    InstallDoors(world);
    ExpectRulesKeptAcrossImports("Priority --> Notes");
}

TEST_F(HostileModuleTest, AttributeNamedLikeARuleInTheExportIsLeftOut) {
    InstallDoors(kWorld);
    ExportsAre(testing_support::ReadReproFile("export-attr-name-injection.xml"));
    ExpectRulesKeptAcrossImports("Priority --> Notes");
}

TEST_F(HostileModuleTest, AttributeNameWithALineBreakIsLeftOut) {
    InstallDoors(kWorld);
    ExportsAre(testing_support::ReadReproFile("export-attr-name-crlf-injection.xml"));
    ExpectRulesKeptAcrossImports("X\r\nPriority --> Alias");
}

struct RefusedExport {
    const char* file;
    std::vector<std::string> named;  // what the error message names
};

class RefusedImport : public HostileModuleTest, public ::testing::WithParamInterface<RefusedExport> {
protected:
    void SetUp() override {
        HostileModuleTest::SetUp();
        InstallDoors(kWorld);
        LinkWithRules();
        Import();  // R1 to R3 exist before the refused run
        ASSERT_EQ(View().elements.size(), 3u);
    }
};

TEST_P(RefusedImport, ChangesNothingAndNamesTheObjects) {
    ExportsAre(testing_support::ReadReproFile(GetParam().file));
    const std::string before = Model().DumpText(Model().FindPackage("Model"));
    Model().ResetCounts();
    const std::size_t boxesBefore = MessageBoxes().size();
    Import();

    ASSERT_EQ(MessageBoxes().size(), boxesBefore + 1);
    const std::string text = MessageBoxes().back().Field("text");
    EXPECT_TRUE(text.starts_with("The DOORS module cannot be imported; nothing was changed:")) << text;
    for (const std::string& named : GetParam().named) EXPECT_NE(text.find(named), std::string::npos) << text;
    EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
    EXPECT_EQ(Model().Counts().elementSaves + Model().Counts().taggedValueSaves + Model().Counts().packageSaves,
              kMarkSaves);
    EXPECT_EQ(Model().DumpText(Model().FindPackage("Model")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImport,
    ::testing::Values(
        RefusedExport{"export-parent-cycle.xml",
                      {"\"R1\" (absolute number 1), \"R3\" (absolute number 3), \"R2\" (absolute number 2) form a cycle"}},
        RefusedExport{"export-duplicate-identifier-existing.xml",
                      {"\"R2\" (absolute number 2) and \"R2\" (absolute number 3) have the same Object Identifier"}},
        RefusedExport{"export-duplicate-new-identifier-partial-import.xml",
                      {"\"R6\" (absolute number -1) and \"R6\" (absolute number 0) have the same Object Identifier",
                       "\"R2\" (absolute number 2) is its own parent", "\"R5\" (absolute number 0) is its own parent"}}),
    [](const ::testing::TestParamInfo<RefusedExport>& param) {
        std::string name = param.param.file;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

}  // namespace
}  // namespace torvik::testing_import
