// A preview runs the whole import and writes nothing: the model, the link options and the host's
// views stay as they were, and its lines are those of the import that follows it. Every import
// and preview ends with the counts of what it found.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "import_run/ImportFixture.h"
#include "sim/doors/Model.h"

namespace torvik::testing_import {
namespace {

// Intro (REQ1) with the children Scope (REQ2) and Terms (REQ3), then Usage (REQ4).
constexpr const char kObjects[] = R"([
  {"absno": 1, "heading": "Intro", "text": "About it", "createdBy": "ann", "values": {"Priority": "High"},
   "children": [{"absno": 2, "heading": "Scope", "text": "What it covers", "createdBy": "ann"},
                {"absno": 3, "heading": "Terms", "text": "Words", "createdBy": "bob"}]},
  {"absno": 4, "heading": "Usage", "text": "How to use it", "createdBy": "bob", "values": {"Priority": "Low"}}])";

// Object 4 as it comes back after a removal: the same number, text, author and priority as in
// kObjects but another heading, so an import finds it both restored and changed.
sim::doors::DoorsObject Usage() {
    sim::doors::DoorsObject usage;
    usage.absoluteNumber = 4;
    usage.heading = "Usage again";
    usage.text = "How to use it";
    usage.createdBy = "bob";
    usage.values["Priority"] = "Low";
    return usage;
}

class PreviewTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kObjects));
        LinkWithRules();
    }

    // The whole model as the host keeps it.
    std::string ModelText() { return Model().DumpJson(Model().FindPackage("Model")); }

    void Preview(const std::string& script = kCloseWindow) {
        // The script is queued first, because RunPreview shows its window and returns only after
        // it has been closed.
        Script(script);
        RunPreview(Context(), Repo());
    }

    // Previews, checks that nothing was written, then imports; answers both windows' lines.
    std::pair<ClosedWindow, ClosedWindow> PreviewThenImport() {
        // Taken from the root package, so a write outside the linked package would be noticed as
        // well.
        const std::string before = ModelText();
        const std::size_t reloads = HostEventsOf("reload-package").size();
        // The counts still hold the saves of earlier imports; from here on they measure the
        // preview alone.
        Model().ResetCounts();
        Desk().ClearEvents();
        Preview();
        // Copied before the import runs, because Window() answers the import's window afterwards.
        const ClosedWindow preview = Window();
        EXPECT_EQ(ModelText(), before) << "the preview changed the model";
        EXPECT_EQ(Model().Counts().elementSaves + Model().Counts().taggedValueSaves + Model().Counts().packageSaves, 0);
        EXPECT_EQ(HostEventsOf("reload-package").size(), reloads);
        EXPECT_TRUE(MessageBoxes().empty()) << "a preview tells only through its list";
        Desk().ClearEvents();
        Import();
        return {preview, Window()};
    }
};

// One history of the DOORS module before the previewed change. The steps are plain function
// pointers, so the lambdas given for them cannot capture anything.
struct Scenario {
    const char* name;
    int importsBefore;                          // imports of the module as it was at first
    void (*earlier)(sim::doors::World& doors);  // a change imported before the one previewed
    void (*change)(sim::doors::World& doors);
};

// Fills a step that has nothing to do, so the test can call both steps without testing for null.
void NoChange(sim::doors::World&) {}

// GoogleTest finds this function by its name and prints the scenario's name instead of the raw
// bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

class PreviewScenarioTest : public PreviewTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(PreviewScenarioTest, ShowsTheLinesOfTheImportThatFollowsAndWritesNothing) {
    // The order builds the starting state. For "Returned": import four objects, remove object 4,
    // import again so that it is archived, then add it back; only that last change is previewed.
    for (int i = 0; i < GetParam().importsBefore; ++i) Import();
    GetParam().earlier(Doors());
    // Skipped for "FirstImport", which would otherwise not meet an empty model.
    if (GetParam().importsBefore > 0) Import();
    GetParam().change(Doors());
    const auto [preview, import] = PreviewThenImport();
    EXPECT_EQ(preview.caption, "Import Preview");
    EXPECT_EQ(import.caption, "Import Progress");
    // Guards the access to the line before the last one.
    ASSERT_GE(preview.lines.size(), 2u);
    EXPECT_EQ(preview.lines[preview.lines.size() - 2], ResString(msg::kPreviewCompleteLine));
    EXPECT_EQ(import.lines[import.lines.size() - 2], ResString(msg::kCompleteLine));
    std::vector<std::string> previewed = preview.lines, imported = import.lines;
    // The completion line, second from the end, is the one line meant to differ. It is taken out
    // of both lists so that the rest can be compared as a whole.
    previewed.erase(previewed.end() - 2);
    imported.erase(imported.end() - 2);
    EXPECT_EQ(previewed, imported);
    EXPECT_EQ(preview.tally, import.tally);
    EXPECT_TRUE(preview.closeEnabled);
}

constexpr const char kModule[] = "/Project/Requirements";

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewScenarioTest,
    ::testing::Values(
        Scenario{"FirstImport", 0, NoChange, NoChange},
        Scenario{"Unchanged", 1, NoChange, NoChange},
        Scenario{"ChangedValues", 1, NoChange,
                 [](sim::doors::World& doors) {
                     // Two changed values of the same object, one a standard attribute and one the
                     // module's own.
                     doors.SetValue(kModule, 2, "Object Text", "What it covers now");
                     doors.SetValue(kModule, 2, "Priority", "Medium");
                 }},
        Scenario{"NewAndVanished", 1, NoChange,
                 [](sim::doors::World& doors) {
                     // Removes one child of Intro and adds another under the same parent, so a new
                     // and a vanished object meet in one run.
                     doors.RemoveObject(kModule, 3);
                     sim::doors::DoorsObject annex;
                     annex.heading = "Annex";
                     doors.AddObject(kModule, 1, annex);
                 }},
        Scenario{"Moved", 1, NoChange,
                 [](sim::doors::World& doors) {
                     // Copied by value, because the object is removed from the world before it is
                     // added again. It keeps number 4, so the import sees a move from the top
                     // level to Intro's children, not a new object.
                     const sim::doors::DoorsObject usage = doors.GetObject(kModule, 4);
                     doors.RemoveObject(kModule, 4);
                     doors.AddObject(kModule, 1, usage);
                 }},
        Scenario{"Returned", 1, [](sim::doors::World& doors) { doors.RemoveObject(kModule, 4); },
                 [](sim::doors::World& doors) { doors.AddObject(kModule, 0, Usage()); }}),
    [](const ::testing::TestParamInfo<Scenario>& scenario) { return scenario.param.name; });

TEST_F(PreviewTest, ReturnedObjectIsPreviewedAsRestoredWhileItStaysInTheTrashCan) {
    Import();
    Doors().RemoveObject(kModulePath, 4);
    Import();
    Doors().AddObject(kModulePath, 0, Usage());
    Preview();
    // The line carries the name that the element has in the model, not the returned heading "Usage
    // again", which the preview has not written.
    EXPECT_NE(std::find(Lines().begin(), Lines().end(), "   Usage: Restored"), Lines().end());
    EXPECT_EQ(View().elements.at("REQ4").package, "Trash Can");
}

TEST_F(PreviewTest, ExportFileIsDeletedOnceRead) {
    Preview();
    ASSERT_EQ(Doors().Runs().size(), 1u);
    // The run's answer is the path of the file that the script exported, so the file can be looked
    // for once the preview is over.
    EXPECT_FALSE(FileExists(Doors().Runs()[0].answer));
}

TEST_F(PreviewTest, PreviewThatFailsPartWayHasWrittenNothing) {
    Import();
    Doors().SetValue(kModulePath, 2, "Object Text", "What it covers now");
    const std::string before = ModelText();
    const std::uint64_t calls = Doors().CallCount();
    // An undisturbed preview measures how many calls to DOORS one preview makes. As it leaves the
    // model and the world alone, the later ones follow the same calls.
    Preview();
    const std::uint64_t previewCalls = Doors().CallCount() - calls;
    // Breaks the connection at each of those calls in turn, so every point where the preview can
    // lose DOORS is tried.
    for (std::uint64_t n = 1; n <= previewCalls; ++n) {
        SCOPED_TRACE(n);
        Doors().ClearFaults();
        // Faults are set by absolute call number: with 50 calls made so far and n = 3, the 53rd
        // call fails, the third of the next preview.
        Doors().AddFault(sim::doors::FaultKind::Disconnect, Doors().CallCount() + n);
        // The failure brings a message that must be answered before the window can be closed.
        Preview("answer ok\nfrmImport cmdClose click\n");
        EXPECT_EQ(ModelText(), before);
    }
}

TEST_F(PreviewTest, LockedPackageMayBePreviewed) {
    Model().SetPackageLocked(PackageId(), true);
    const std::string before = ModelText();
    Preview();
    EXPECT_EQ(ModelText(), before);
    // The first line of the tally is its heading, so index 1 holds the count of new objects.
    EXPECT_EQ(Window().tally[1], "   4 new");
}

TEST_F(PreviewTest, MenuOffersThePreviewRightAfterImportAndRunsIt) {
    OVDoors addin;
    std::string location = "TreeView";
    const Variant menu = addin.OV_GetMenuItems(Repo(), location, "-DOORS");
    // Throws when the menu is not a list of texts, which fails the test here.
    const auto& items = std::get<std::vector<std::string>>(menu);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], "&Import");
    EXPECT_EQ(items[1], "Pre&view Import");
    // Has to be queued before the click, which runs the whole preview before it returns.
    Script(kCloseWindow);
    addin.OV_MenuClick(Repo(), "-DOORS", "Pre&view Import");
    EXPECT_EQ(Window().caption, "Import Preview");
    EXPECT_TRUE(View().elements.empty());
}

TEST_F(PreviewTest, RuleOfAnAttributeTheModuleLostIsNamedInTheListAndTheOutputTab) {
    Import();
    auto& attributes = Doors().GetModule(kModulePath).attributes;
    // The attribute vanishes from the module while the stored rules still name it.
    attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                    [](const auto& attribute) { return attribute.name == "Priority"; }),
                     attributes.end());
    const std::string notice =
        "The rule \"Priority --> (Tagged Value)\" is dropped: the DOORS module no longer has its attribute";
    // The preview comes first because it writes nothing: the import after it still finds the rule
    // and must give the same notice.
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "import");
        const std::size_t outputsBefore = HostEventsOf("output").size();
        preview ? Preview() : Import();
        EXPECT_NE(std::find(Lines().begin(), Lines().end(), notice), Lines().end());
        const std::vector<headless::Event> outputs = HostEventsOf("output");
        // The count must have grown, or the last event could be a notice left by the run before.
        ASSERT_GT(outputs.size(), outputsBefore);
        EXPECT_EQ(outputs.back().Field("text"), notice);
    }
}

TEST_F(PreviewTest, EveryImportEndsWithTheCountsOfWhatItFound) {
    Import();
    // The list is complete: these rules name no link module, so no lines about relationships
    // follow.
    EXPECT_EQ(Tally(), (std::vector<std::string>{"Summary:", "   4 new", "   0 changed", "   0 moved", "   0 archived",
                                                 "   0 restored", "   0 unchanged"}));
    Doors().RemoveObject(kModulePath, 4);
    Import();
    // Only the objects still in the module count as unchanged, 3 of 4; the removed one counts as
    // archived.
    EXPECT_EQ(Tally(), (std::vector<std::string>{"Summary:", "   0 new", "   0 changed", "   0 moved", "   1 archived",
                                                 "   0 restored", "   3 unchanged"}));
    Doors().SetValue(kModulePath, 2, "Object Text", "What it covers now");  // two changes of one object
    Doors().SetValue(kModulePath, 2, "Priority", "Medium");
    // Copied before the removal, so the same object with number 3 can be put back elsewhere.
    const sim::doors::DoorsObject terms = Doors().GetObject(kModulePath, 3);
    Doors().RemoveObject(kModulePath, 3);
    Doors().AddObject(kModulePath, 0, terms);    // to the top, after Intro
    Doors().AddObject(kModulePath, 0, Usage());  // back with another heading, after Terms
    sim::doors::DoorsObject annex;
    annex.heading = "Annex";
    Doors().AddObject(kModulePath, 0, annex);
    // One object may count under several headings. Annex is new, Scope and Usage are changed,
    // Terms and Usage are moved, Usage is restored and Intro is unchanged: five objects, but
    // counts that add up to 7. The two changed values of Scope count once.
    Import();
    // Usage is restored, changed and moved (one place further down); Intro alone is as it was.
    EXPECT_EQ(Tally(), (std::vector<std::string>{"Summary:", "   1 new", "   2 changed", "   2 moved", "   0 archived",
                                                 "   1 restored", "   1 unchanged"}))
        << ::testing::PrintToString(Lines());
}

}  // namespace
}  // namespace torvik::testing_import
