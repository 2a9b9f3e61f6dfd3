// The options dialog's exchanges with the simulated DOORS: the view list read each time it
// drops down, and Refresh Attributes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "options_dialogs/DialogFixture.h"
#include "sim/doors/Model.h"

namespace torvik::testing_options {
namespace {

using ::testing::ElementsAre;

// The linked module with two views besides "Standard view", one user attribute (Priority) and
// one the user added in DOORS since the last import (Risk).
constexpr char kWorld[] = R"({
  "modules": [{
    "path": "/Demo/Requirements", "prefix": "REQ", "open": true,
    "attributes": [{"name": "Priority"}, {"name": "Risk"}],
    "views": [{"name": "Review", "displays": [1]}, {"name": "Headings only", "displays": [1]}],
    "objects": [{"absno": 1, "heading": "General"}]
  }]
})";

// Each test installs its own world and has to set the pointer before it calls Runs, which reads
// through it.
class OptionsDoors : public DialogTest {
protected:
    // The options are stored after the base set-up, which creates and links the package they
    // belong to. A test may store others over them before it shows the dialog.
    void SetUp() override {
        DialogTest::SetUp();
        StoreOptions(OptionsText(kImportedRules));
    }

    std::vector<::torvik::sim::doors::ScriptRun> Runs(int script) {
        std::vector<::torvik::sim::doors::ScriptRun> runs;
        // Keeps the runs in order and picks them by script number: 102 reads the views, 103 the
        // attributes.
        for (const ::torvik::sim::doors::ScriptRun& run : world->Runs())
            if (run.script == script) runs.push_back(run);
        return runs;
    }

    ::torvik::sim::doors::World* world = nullptr;
};

TEST_F(OptionsDoors, DroppingTheListTwiceListsTheSameViewsAndKeepsTheChoice) {
    world = &InstallDoors(kWorld);
    ShowDialog("frmOptions cmbViews dropdown\n"
               "frmOptions cmbViews select Review\n"
               "frmOptions cmbViews dropdown\n"
               "frmOptions cmdOK click\n");
    // DOORS lists its own "Standard view" after the dialog's.
    EXPECT_THAT(dialog->cmbViews.items, ElementsAre("Standard view", "Standard view", "Review", "Headings only"));
    // Two standard entries come first, so Review is item 2. The second drop fills the list anew,
    // as there are still four items, and finds the choice again by its text.
    EXPECT_EQ(dialog->cmbViews.listIndex, 2);
    EXPECT_EQ(dialog->cmbViews.text, "Review");
    EXPECT_EQ(StoredOptions(), OptionsText(kImportedRules, "Review"));
    const std::vector<::torvik::sim::doors::ScriptRun> runs = Runs(102);
    // One run per drop: the views are not remembered from the first. The parameter is the bare
    // module path, without the tilde fields that script 103 takes.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].parameter, kModulePath);
    EXPECT_THAT(Pointers(), ElementsAre("arrow-hourglass", "default", "arrow-hourglass", "default"));
}

TEST_F(OptionsDoors, AViewThatDoorsNoLongerListsStaysInTheBoxUnselected) {
    world = &InstallDoors(kWorld);
    StoreOptions(OptionsText(kImportedRules, "Old view"));
    ShowDialog("frmOptions cmbViews dropdown\nfrmOptions cmdOK click\n");
    // No item matches "Old view", so the index is -1, yet the text stays. OK saves the text of the
    // box and not the selected item, which is why the view survives.
    EXPECT_EQ(dialog->cmbViews.listIndex, -1);
    EXPECT_EQ(dialog->cmbViews.text, "Old view");
    EXPECT_EQ(StoredOptions(), OptionsText(kImportedRules, "Old view"));
}

TEST_F(OptionsDoors, AModuleDoorsCannotFindGivesOneErrorEntry) {
    world = &InstallDoors(kWorld);
    WriteLinkFile(PackageGuid(), "/Demo/Missing");
    ShowDialog("frmOptions cmbViews dropdown\nfrmOptions cmdCancel click\n");
    // The script's error text is taken into the list as if it were a view, and the dialog's own
    // entry stays selected.
    EXPECT_THAT(dialog->cmbViews.items, ElementsAre("Standard view", "Error: Module '/Demo/Missing' not found."));
    EXPECT_EQ(dialog->cmbViews.listIndex, 0);
}

TEST_F(OptionsDoors, WithoutDoorsTheListKeepsItsItems) {
    // With no DOORS window the dialog waits for a connection until the script cancels it. The
    // pointer changes after a connection is made, so none of its shapes is logged here.
    world = &InstallDoors(R"({"windows": []})");
    ShowDialog("frmOptions cmbViews dropdown\n"
               "frmConnectProgress cmdCancel click\n"
               "frmOptions cmdOK click\n");
    EXPECT_THAT(dialog->cmbViews.items, ElementsAre("Standard view"));
    EXPECT_TRUE(world->Runs().empty());
    EXPECT_TRUE(Pointers().empty());
    EXPECT_EQ(StoredOptions(), OptionsText(kImportedRules));
}

TEST_F(OptionsDoors, AFailingDoorsIsReportedAndTheDialogGoesOn) {
    world = &InstallDoors(kWorld);
    // The world is new and has had no calls, so the number needs no offset: call 1 sets the
    // parameter and call 2 runs the script.
    world->AddFault(::torvik::sim::doors::FaultKind::CallFailed, 2);  // the run of script 102
    ShowDialog(std::string("frmOptions cmbViews dropdown\n") +
               "frmOptions lvMappings select Priority\n"
               "frmOptions cmdMap click\n"
               "frmMapWizard cmdNext click\n"
               "frmOptions cmdOK click\n");
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].Field("icon"), "critical");
    EXPECT_THAT(dialog->cmbViews.items, ElementsAre("Standard view"));
    // The pointer returns to its default although the call failed; otherwise the hourglass would
    // stay over a dialog that is still in use.
    EXPECT_THAT(Pointers(), ElementsAre("arrow-hourglass", "default"));
    std::vector<std::string> rules = kImportedRules;
    // The wizard was confirmed without choosing a target, and that maps the attribute to a tagged
    // value.
    rules.back() = "Priority --> (Tagged Value)";
    EXPECT_EQ(StoredOptions(), OptionsText(rules)) << "the edits after the failure are kept";
}

TEST_F(OptionsDoors, RefreshAttributesBringsTheListInLineWithTheModule) {
    world = &InstallDoors(kWorld);
    // "Gone" is not an attribute of the module, while Risk and several built-in attributes are
    // missing from these rules, so the refresh has both to remove and to add.
    StoreOptions(OptionsText({"Absolute Number", "Created By --> (Tagged Value)", "Gone --> Status",
                              "Object Text --> Notes", "Priority"}));
    ShowDialog("frmOptions lvMappings select Created By\n"
               "frmOptions cmdReloadAttribs click\n"
               "frmOptions cmdOK click\n");
    // Of the five stored rules four remain with their targets, such as Object Text with Notes, and
    // ten attributes are added without one, which makes 14 sorted rows.
    EXPECT_THAT(Rows(dialog->lvMappings),
                ElementsAre("Absolute Number | ", "Created By | (Tagged Value)", "Created On | ", "Last Modified On | ",
                            "Object Heading | ", "Object Identifier | ", "Object Level | ", "Object Number | ",
                            "Object Parent | ", "Object Short Text | ", "Object Text | Notes",
                            "Object Text (Formatted) | ", "Priority | ", "Risk | "));
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(0)) << "the list is filled anew";
    // Remove was enabled by selecting Created By, which has a target. Row 0 is selected now and
    // has none, but the refresh does not update the button.
    EXPECT_EQ(dialog->cmdRemove.enabled, true) << "the buttons are left as they were";
    ASSERT_EQ(Runs(103).size(), 1u);
    // The "1" between the tildes marks an attribute refresh; an import passes "0" in that place.
    // No view is given, hence the last tilde.
    EXPECT_EQ(Runs(103)[0].parameter, std::string(kModulePath) + "~1~~");
    EXPECT_THAT(Pointers(), ElementsAre("hourglass", "default"));
    EXPECT_THAT(*StoredOptions(), ::testing::HasSubstr("\r\nRisk\r\n"));
}

TEST_F(OptionsDoors, RefreshAttributesLeavesOutANameThatReadsAsARuleAndSaysSo) {
    world = &InstallDoors(kWorld);
    // The name contains the arrow that separates attribute and target in a rule. Stored as a line
    // it would read as Priority mapped to Notes, and clash with the real Priority.
    world->GetModule(kModulePath).attributes.push_back({"Priority --> Notes"});
    StoreOptions(OptionsText({"Object Text --> Notes", "Priority --> (Tagged Value)"}));
    ShowDialog("frmOptions cmdReloadAttribs click\nfrmOptions cmdOK click\n");
    // The real Priority keeps its own target, and no row carries the longer name.
    EXPECT_THAT(Rows(dialog->lvMappings), ::testing::Contains("Priority | (Tagged Value)"));
    EXPECT_THAT(Rows(dialog->lvMappings), ::testing::Not(::testing::Contains(::testing::HasSubstr("Priority -->"))));
    const std::vector<headless::Event> output = HostEventsOf("output");
    // The notice goes to the host's output tab, so the refresh is not interrupted by a box.
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output[0].Field("tab"), "DOORS");
    EXPECT_EQ(output[0].Field("text"),
              "The DOORS attribute \"Priority --> Notes\" is left out of the mapping list: a mapping rule cannot hold its name");
}

TEST_F(OptionsDoors, RefreshAttributesWithAnUnknownModuleLeavesTheList) {
    world = &InstallDoors(kWorld);
    WriteLinkFile(PackageGuid(), "/Demo/Missing");
    ShowDialog("frmOptions cmdReloadAttribs click\nfrmOptions cmdOK click\n");
    // Here the text keeps its "Error: " prefix, unlike in the import's message box.
    EXPECT_THAT(MessageTexts(), ElementsAre("Error: Module '/Demo/Missing' not found."));
    // A failed refresh must not empty the list, because the OK that follows would then store the
    // loss. All nine rules are still there and are saved unchanged.
    EXPECT_EQ(Rows(dialog->lvMappings).size(), kImportedRules.size());
    EXPECT_THAT(Pointers(), ElementsAre("hourglass", "default"));
    EXPECT_EQ(StoredOptions(), OptionsText(kImportedRules));
}

}  // namespace
}  // namespace torvik::testing_options
