// Exports that DOORS could hand over for a module whose content cannot be imported: the run
// ends before anything is written, and the model and the link options stay as they were.
#include <gtest/gtest.h>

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

struct RefusedExport {
    const char* file;
    std::vector<std::string> named;  // what the error message names
};

class RefusedImport : public ImportTest, public ::testing::WithParamInterface<RefusedExport> {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(kWorld);
        LinkWithRules();
        Import();  // R1 to R3 exist before the refused run
        ASSERT_EQ(View().elements.size(), 3u);
    }

    // Every later export of the module is this file instead.
    void ExportsAre(const std::string& bytes) {
        WrapDoors([bytes](platform::DoorsAutomation& doors, const std::string&) {
            if (FileExists(doors.Result())) std::ofstream(doors.Result(), std::ios::binary) << bytes;
        });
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
    EXPECT_EQ(Model().Counts().elementSaves + Model().Counts().taggedValueSaves + Model().Counts().packageSaves, 0);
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
