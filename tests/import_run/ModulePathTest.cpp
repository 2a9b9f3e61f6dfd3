// Module paths and view names holding "~": the scripts' parameters carry them whole, so the
// import and Locate in DOORS work on the linked module and view and no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "import_run/ImportFixture.h"

namespace torvik::testing_import {
namespace {

// A decoy "/P/A" beside a module whose path reads like "/P/A" and two more fields.
constexpr const char kWorld[] = R"json({
  "modules": [
    {"path": "/P/A", "prefix": "A", "open": true, "displayed": true,
     "objects": [{"absno": 1, "text": "Object of module A (decoy)"}]},
    {"path": "/P/A~0~Standard view", "prefix": "T", "open": true, "displayed": true,
     "objects": [{"absno": 1, "text": "Object of the linked module"}]},
    {"path": "/P/Q~R", "prefix": "Q", "open": true, "displayed": true,
     "views": [{"name": "V~1 \\ \"x\"", "displays": [1]}],
     "objects": [{"absno": 1, "text": "Object of Q~R"}]}
  ]
})json";
constexpr const char kTextRules[] = "Object Identifier --> (Tagged Value)\r\nObject Text --> Notes\r\n";

class ModulePathTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(kWorld);
    }

    // The notes of the one element that an import of the module (through the view) made.
    std::string ImportedNotes(const std::string& modulePath, const std::string& view = {}) {
        LinkPackage(PackageId(), PackageGuid(), kTextRules, view, modulePath);
        Import();
        const ModelView imported = View();
        if (imported.elements.size() != 1) return "elements: " + imported.Text();
        return imported.elements.begin()->second.fields.at("Notes");
    }
};

TEST_F(ModulePathTest, ImportReadsTheLinkedModuleWhateverTildesItsPathHolds) {
    EXPECT_EQ(ImportedNotes("/P/A~0~Standard view"), "Object of the linked module");
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ModulePathTest, ImportThroughAViewWithTildeQuotesAndBackslash) {
    EXPECT_EQ(ImportedNotes("/P/Q~R", "V~1 \\ \"x\""), "Object of Q~R");
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ModulePathTest, LocateFindsTheObjectOfTheLinkedModule) {
    LinkPackage(PackageId(), PackageGuid(), "Object Text --> Name\r\nAbsolute Number --> (Tagged Value)\r\n", {},
                "/P/A~0~Standard view");
    Import();
    Doors().ClearRuns();
    Model().SelectElement(Model().FindElement(PackageId(), "Object of the linked module"));
    OVDoors addin;
    addin.OV_MenuClick(Repo(), "-DOORS", "&Locate in DOORS");
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].answer, "");
    EXPECT_EQ(Doors().GetModule("/P/A~0~Standard view").currentObject, 1);
    EXPECT_FALSE(Doors().GetModule("/P/A").currentObject.has_value());
}

}  // namespace
}  // namespace torvik::testing_import
