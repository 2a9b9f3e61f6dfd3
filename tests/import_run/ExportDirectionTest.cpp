// The export direction: the package's imported elements whose objects are not in the module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/Synchronize.h"
#include "import_run/ImportFixture.h"
#include "platform/Error.h"

namespace torvik::testing_import {
namespace {

// With the prefix REQ from ModuleWorld, these two objects get the identifiers REQ1 and REQ2 that
// the tests below refer to.
constexpr const char kObjects[] = R"([{"absno": 1, "heading": "Intro"}, {"absno": 2, "heading": "Usage"}])";

// Listed() uses only the number of these lines and does not compare their text; the first test
// spells the text out.
const std::vector<std::string> kRunStart{"Connecting to DOORS", "Checking contents of DOORS module",
                                         "Checking OV package contents", "Comparing..."};

class ExportDirectionTest : public ImportTest {
protected:
    void SetUp() override {
        // Must run first: it installs the hook that records each closing progress window, which
        // Lines() and Window() read.
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kObjects));
        LinkWithRules();
    }

    // Drops the first four lines, so the run must have got as far as "Comparing..."; with fewer
    // lines the start iterator would lie past the end.
    std::vector<std::string> Listed() const {
        return {Lines().begin() + static_cast<std::ptrdiff_t>(kRunStart.size()), Lines().end()};
    }
};

TEST_F(ExportDirectionTest, ModuleHoldingEveryElementListsNothing) {
    Import();
    const ModelView before = View();
    // The import above also raised events and saved elements; clearing both here makes the checks
    // below count the export alone.
    Desk().ClearEvents();
    Model().ClearEvents();
    Model().ResetCounts();
    Export();
    EXPECT_EQ(Window().caption, "Export Progress");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS", "Checking contents of DOORS module",
                                                 "Checking OV package contents", "Comparing...",
                                                 "*** Import Complete ***", ""}));
    EXPECT_TRUE(Window().closeEnabled);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    EXPECT_TRUE(HostEventsOf("reload-package").empty());
    EXPECT_EQ(View().Text(), before.Text());
}

TEST_F(ExportDirectionTest, ElementsWhoseObjectsAreMissingAreListedAsNew) {
    Import();
    Doors().RemoveObject(kModulePath, 1);
    Import();  // REQ1 goes to the Trash Can
    Model().CreateElement(PackageId(), {.name = "Own", .taggedValues = {{.name = "Object Identifier", .value = "X-9"}}});
    // Has no Object Identifier, so the export is expected to pass over it.
    Model().CreateElement(PackageId(), {.name = "Unimported"});
    // Differs from the module's REQ2 only in case, which is enough to count as present.
    Model().CreateElement(PackageId(), {.name = "Cased", .taggedValues = {{.name = "Object Identifier", .value = "req2"}}});
    Export();
    // In ascending element id: REQ1 (now in the Trash Can), then X-9; req2 counts as present.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"   REQ1: New", "   X-9: New", "*** Import Complete ***", ""}));
}

TEST_F(ExportDirectionTest, DuplicateModuleIdentifiersAreAnError) {
    // Calls the comparison directly on a hand-built table, with no DOORS run; "REQ1" and "req1"
    // clash because case is ignored.
    frmImport window(Context());
    CellTable values(3, 5);
    values.Set(1, 1, Cell("REQ1"));
    values.Set(2, 1, Cell("req1"));
    EXPECT_THROW(CompareForExport(window, values, CellTable(1, 5)), Error);
    // The error comes before any line is listed, so no partial result shows.
    EXPECT_TRUE(window.List1.items.empty());
    EXPECT_FALSE(window.cmdClose.enabled);
}

}  // namespace
}  // namespace torvik::testing_import
