// Locate in DOORS: the parameter of the locate script, and the silent ends of the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/LocateInDoors.h"
#include "addin/OVDoors.h"
#include "import_run/ImportFixture.h"

namespace torvik::testing_import {
namespace {

// Follows Locate in DOORS from the selected element to the parameter that the locate script
// receives: module path, object number and view, parted by tildes. A typical test imports, clears
// what the import recorded, selects Scope, clicks the menu item and reads the script runs. Where
// the action stops early it shows nothing, so those tests ask PlanLocate for the gap, which tells
// one cause from another.
constexpr const char kObjects[] = R"([{"absno": 1, "heading": "Intro", "children": [{"absno": 2, "heading": "Scope"}]}])";
// A fragment, not a JSON text of its own: the leading comma continues the members of the module
// that ModuleWorld builds.
constexpr const char kViews[] = R"(, "views": [{"name": "Baseline", "displays": [1, 2]}])";
constexpr const char kNumberAsTaggedValue[] = "Object Heading --> Name\r\nAbsolute Number --> (Tagged Value)\r\n";

class LocateTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kObjects, kViews));
    }

    // Imports with the rules, then selects the element named Scope.
    void ImportAndSelectScope(const std::string& rules, const std::string& view = {}) {
        LinkWithRules(rules, view);
        Import();
        // The import runs scripts of its own, so the records are cleared here; whatever a test
        // finds afterwards comes from Locate.
        Doors().ClearRuns();
        Desk().ClearEvents();
        Model().SelectElement(Model().FindElement(PackageId(), "Scope"));
    }

    // Goes through the add-in's menu handler, so the route from the item's text to the action is
    // tested too.
    void Locate() {
        OVDoors addin;
        addin.OV_MenuClick(Repo(), "-DOORS", "&Locate in DOORS");
    }

    // Nothing sent to DOORS's locate script, and nothing shown; the plan names what was missing.
    void ExpectSilentEnd(LocateGap gap) {
        EXPECT_TRUE(ScriptParameters(104).empty());
        EXPECT_TRUE(MessageBoxes().empty());
        // The plan is made anew from the same selection, so it must be asked before the test
        // changes the selection or the options.
        EXPECT_EQ(PlanLocate(Repo(), false).gap, gap);
    }
};

TEST_F(LocateTest, NumberFromATaggedValueWithoutAView) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    Locate();
    // Without a view the parameter ends in two tildes after the number; with one, a single tilde
    // and the view's name follow.
    EXPECT_EQ(ScriptParameters(104), (std::vector<std::string>{"/Project/Requirements~2~~"}));
    EXPECT_EQ(Doors().Runs().back().located, 2);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(LocateTest, NumberFromAFieldWithTheLinksView) {
    // The rule's target decides where the number is read from: here the element's Alias field, not
    // a tagged value.
    ImportAndSelectScope("Object Heading --> Name\r\nAbsolute Number --> Alias\r\n", "Baseline");
    Locate();
    EXPECT_EQ(ScriptParameters(104), (std::vector<std::string>{"/Project/Requirements~2~Baseline"}));
}

// The script's error answer is read back but not shown.
TEST_F(LocateTest, ObjectThatDoorsNoLongerHasEndsSilently) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    // Removed in DOORS only, without a further import, so the element still holds number 2 and the
    // script is really run.
    Doors().RemoveObject(kModulePath, 2);
    Locate();
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].answer.substr(0, 7), "Error: ");
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(LocateTest, UnmappedNumberSendsNothing) {
    ImportAndSelectScope("Object Heading --> Name\r\n");  // the import lists Absolute Number unmapped
    Locate();
    ExpectSilentEnd(LocateGap::kNoNumberRule);
}

TEST_F(LocateTest, RulesWithoutTheNumberEndSilently) {
    ImportAndSelectScope("Object Heading --> Name\r\n");
    LinkWithRules("Object Heading --> Name\r\n");  // stored without the module's attribute list
    Locate();
    ExpectSilentEnd(LocateGap::kNoNumberRule);
}

TEST_F(LocateTest, SelectionThatIsNotAnElementEndsSilently) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    // A package or a diagram still leads to a package, so the gap is the element; with nothing
    // selected, not even a package is found.
    Model().SelectPackage(PackageId());
    Locate();
    ExpectSilentEnd(LocateGap::kNoElement);
    Model().SelectDiagram(5, PackageId());
    Locate();
    ExpectSilentEnd(LocateGap::kNoElement);
    Model().SelectNothing();
    Locate();
    ExpectSilentEnd(LocateGap::kNoPackage);
}

TEST_F(LocateTest, ElementOfTheTrashCanEndsSilently) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    Doors().RemoveObject(kModulePath, 2);
    Import();  // Scope goes to the Trash Can
    Doors().ClearRuns();
    Desk().ClearEvents();
    // The Trash Can is a child of the linked package, yet the gap is the link options: they are
    // looked for on the element's own package and not taken from the parent.
    Model().SelectElement(Model().FindElement(Model().FindPackage("Model/Requirements/Trash Can"), "Scope"));
    Locate();
    ExpectSilentEnd(LocateGap::kNoLinkOptions);
}

TEST_F(LocateTest, PackageWithoutLinkOptionsEndsSilently) {
    const sim::CreatedPackage other = Model().CreatePackage(PackageId(), "Other");
    // The package has a link file with a module path, so the missing options are the only thing
    // that can stop the action.
    WriteLinkFile(other.guid, kModulePath);
    Model().SelectElement(Model().CreateElement(other.id, {.name = "Loose"}));
    Locate();
    ExpectSilentEnd(LocateGap::kNoLinkOptions);
}

TEST_F(LocateTest, LinkFileWithoutAModulePathSendsNothing) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    // Well-formed XML without a path and text that is no XML at all must end in the same gap.
    for (const std::string& content : {std::string("<DoorsConnection/>"), std::string("not xml")}) {
        WriteFile(LinkFilePath(PackageGuid()), content);
        Locate();
        ExpectSilentEnd(LocateGap::kNoModulePath);
    }
}

// The number rule was added after the import: the element holds no number yet.
TEST_F(LocateTest, ElementWithoutANumberSendsNothing) {
    ImportAndSelectScope("Object Heading --> Name\r\n");
    LinkWithRules(kNumberAsTaggedValue);
    Locate();
    ExpectSilentEnd(LocateGap::kNoNumber);
    // Even without a number the plan names the target it looked in, which shows that the rule
    // itself was found.
    EXPECT_EQ(PlanLocate(Repo(), false).target, "(Tagged Value)");
}

TEST_F(LocateTest, UnusableStoredOptionsMapNoNumber) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    host::TaggedValuePtr stored = Package()->Element()->TaggedValues()->GetByName("DoorsConnection");
    // The options text is kept in the notes of this tagged value, so overwriting them makes the
    // stored rules unreadable.
    stored->SetNotes("not an options text");
    stored->Save();
    // The plan is asked before Locate is clicked, so that the empty message list proves the plan
    // silent; the click then shows exactly one message.
    EXPECT_EQ(PlanLocate(Repo(), false).gap, LocateGap::kNoNumberRule);
    EXPECT_TRUE(MessageBoxes().empty()) << "the plan alone tells nobody";
    Locate();
    EXPECT_TRUE(ScriptParameters(104).empty());
    testing_frame::ExpectOneMessage(MessageBoxes(), ResString(msg::kInvalidOptions), "exclamation");
}

TEST_F(LocateTest, DoorsNotObtainedEndsSilently) {
    ImportAndSelectScope(kNumberAsTaggedValue);
    // Replaces DOORS after the import, so the element and its rules are complete and only the
    // connection fails.
    InstallDoors(R"({"windows": [{"from": 0, "state": "nodatabase"}]})");
    // The scripted Cancel ends the wait for DOORS.
    Script("frmConnectProgress cmdCancel click\n");
    Locate();
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(LocateTest, ReadTargetValueFollowsTheTarget) {
    const std::int32_t id = Model().CreateElement(
        PackageId(), {.name = "Named",
                      .fields = {{host::ElementField::Alias, "7"}, {host::ElementField::KeyWords, "k"}},
                      .taggedValues = {{.name = "Absolute Number", .value = "42"}}});
    host::ElementPtr element = Repo().ElementFromId(id);
    struct Case {
        MappingEntry entry;
        std::string value;
    };
    // A tagged value is looked up by the attribute's name, so "Other Number" reads as empty. A
    // field is looked up by the exact target text: "Alias" gives 7, "alias" gives nothing. A
    // calculated or empty target also gives empty text.
    for (const Case& c : {Case{{"Absolute Number", "", "", "(Tagged Value)"}, "42"},
                          Case{{"Other Number", "", "", "(Tagged Value)"}, ""},
                          Case{{"Absolute Number", "", "", "Alias"}, "7"},
                          Case{{"Absolute Number", "", "", "KeyWords"}, "k"},
                          Case{{"Absolute Number", "", "", "Name"}, "Named"},
                          Case{{"Absolute Number", "", "", "alias"}, ""},
                          Case{{"Absolute Number", "", "", "(Calculated) Level"}, ""},
                          Case{{"Absolute Number", "", "", ""}, ""}}) {
        SCOPED_TRACE(c.entry.Target);
        EXPECT_EQ(ReadTargetValue(*element, c.entry), c.value);
    }
}

}  // namespace
}  // namespace torvik::testing_import
