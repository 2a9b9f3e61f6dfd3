// Suspect relationships: with the link's marking on, an import that changes a mapped value of
// an element, or restores it, marks every relationship whose target it is; off, nothing of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "import/SuspectMark.h"
#include "import_run/ImportFixture.h"

namespace torvik::testing_import {
namespace {

// The objects import as REQ1 to REQ3, named by their headings: Scope lies under Intro, and Terms
// is at the top level. The tests change these objects in the simulated DOORS, import again and
// look for marks on the two relationships that end at Scope. Object Text goes to the Notes under
// the fixture's own rules, so changing it is the usual way to cause a mark.
constexpr const char kWorld[] = R"([
  {"absno": 1, "heading": "Intro", "text": "All of it", "children": [{"absno": 2, "heading": "Scope", "text": "Some"}]},
  {"absno": 3, "heading": "Terms", "text": "Words"}])";

// SetUp leaves a first import behind and the marking untouched, which means off; a test that
// expects marks calls SetMarking(true) before the import that should make them.
class SuspectMarkingTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kWorld));
        LinkWithRules();
        Import();
        // The elements exist only after the import, so their ids cannot be looked up earlier. The
        // id stays usable as long as later imports update the same element.
        scope_ = Model().FindElement(PackageId(), "Scope");
        // A user's relationship from another element of the model to Scope, and one from Intro.
        fromUser_ = Relate(Model().FindElement(PackageId(), "Terms"), scope_);
        // Made after the one from Terms; the expected lines name Terms before Intro in the same
        // order.
        fromIntro_ = Relate(Model().FindElement(PackageId(), "Intro"), scope_);
    }

    // The relationship is created in the client's collection and points at the supplier, so a
    // change of the supplier's element is what marks it. The supplier has to be set before Update
    // stores the relationship.
    std::int32_t Relate(std::int32_t client, std::int32_t supplier) {
        host::ConnectorPtr connector = Repo().ElementFromId(client)->Connectors()->Create("", "Realization");
        connector->SetSupplierId(supplier);
        connector->Update();
        return connector->ConnectorId();
    }

    // The options are loaded first, so that Save changes the marking and writes the others back as
    // the package had them.
    void SetMarking(bool on) {
        Options options;
        options.Load(Package());
        options.MarkSuspect = on;
        options.Save();
    }

    // The relationship's mark as its tagged value holds it: the Value and the notes.
    std::pair<std::string, std::string> MarkOf(std::int32_t connectorId) {
        // Only Scope's relationships are searched. An empty pair means either that the
        // relationship has no mark or that Scope has no relationship with this id.
        std::shared_ptr<host::Collection<host::Connector>> connectors = Repo().ElementFromId(scope_)->Connectors();
        for (int i = 0; i < connectors->Count(); ++i) {
            host::ConnectorPtr connector = connectors->GetAt(i);
            if (connector->ConnectorId() != connectorId) continue;
            host::TaggedValuePtr mark = connector->TaggedValues()->GetByName(kSuspectTagName);
            if (!mark) return {};
            return {mark->Value(), mark->Notes()};
        }
        return {};
    }

    // The menu depends on the selection, so this selects the element and leaves it selected; a
    // test that clicks a menu item afterwards has to select its own target again. std::get throws
    // if the add-in answers with anything but a list of items.
    std::vector<std::string> MenuOf(std::int32_t elementId) {
        Model().SelectElement(elementId);
        std::string location = "TreeView";
        return std::get<std::vector<std::string>>(addin_.OV_GetMenuItems(Repo(), location, "-DOORS"));
    }

    // Holds every output event since the events were last cleared, those of imports included.
    std::vector<std::string> OutputLines() {
        std::vector<std::string> lines;
        for (const headless::Event& event : HostEventsOf("output")) lines.push_back(event.Field("text"));
        return lines;
    }

    // Compares whole lines, leading blanks included; tests that know just a part of a line search
    // with any_of instead.
    bool Shows(const std::string& line) { return std::find(Lines().begin(), Lines().end(), line) != Lines().end(); }

    OVDoors addin_;
    std::int32_t scope_ = 0;
    std::int32_t fromUser_ = 0;
    std::int32_t fromIntro_ = 0;
};

TEST_F(SuspectMarkingTest, OffMarksNothingAndShowsNoCount) {
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    Import();
    EXPECT_EQ(MarkOf(fromUser_), (std::pair<std::string, std::string>{}));
    // One of the three objects changed, which leaves 2 unchanged. With the marking on, the count
    // of relationships would follow as the last line.
    EXPECT_EQ(Tally().back(), "   2 unchanged") << "no count of suspect relationships";
}

TEST_F(SuspectMarkingTest, AChangedValueMarksEveryRelationshipToItsElementAndARevertAddsBelow) {
    SetMarking(true);
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    Import();
    // The time stamp is compared up to the minute, so the seconds may differ.
    const std::string first = "2027-01-04 09:00:";
    const auto [value, notes] = MarkOf(fromUser_);
    EXPECT_TRUE(notes.starts_with(first)) << notes;
    EXPECT_NE(notes.find("  REQ2 changed in DOORS:\r\n   Notes: Some --> More\r\n"), std::string::npos) << notes;
    EXPECT_EQ(value, notes) << "a short mark shows in the Value";
    EXPECT_EQ(MarkOf(fromIntro_).second, notes);
    EXPECT_TRUE(Shows("    ... 2 relationship(s) marked suspect, from: Terms, Intro")) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Tally().back(), "   2 relationships marked suspect");

    Model().ResetCounts();
    Import();
    // kMarkSaves is the number of tagged value saves that an unchanged import makes anyway; an
    // equal count means that no suspect mark was added to them.
    EXPECT_EQ(Model().Counts().taggedValueSaves, kMarkSaves) << "an unchanged re-import marks nothing";
    EXPECT_EQ(Tally().back(), "   0 relationships marked suspect");

    // The import compares with what the element holds now, which is "More", so going back to
    // "Some" is a change of its own. It does not cancel the first mark.
    Doors().SetValue(kModulePath, 2, "Object Text", "Some");
    Import();
    const std::string both = MarkOf(fromUser_).second;
    EXPECT_NE(both.find("   Notes: Some --> More\r\n"), std::string::npos);
    EXPECT_GT(both.find("   Notes: More --> Some\r\n"), both.find("   Notes: Some --> More\r\n"))
        << "the later change comes below the earlier one: " << both;
}

TEST_F(SuspectMarkingTest, AMoveOrAnUnmappedAttributeMarksNothingAndARestoreMarks) {
    SetMarking(true);
    // A copy from before the changes below: it keeps the heading "Scope" and the text "Some" after
    // the object is removed, and can be added back under the same absolute number.
    const sim::doors::DoorsObject scope = Doors().GetObject(kModulePath, 2);
    Doors().RemoveObject(kModulePath, 2);
    Doors().AddObject(kModulePath, 3, scope);  // under Terms: a move alone
    Doors().SetValue(kModulePath, 2, "Object Short Text", "Not mapped");
    Import();
    EXPECT_EQ(MarkOf(fromUser_).second, "");

    Doors().RemoveObject(kModulePath, 2);
    Import();
    EXPECT_EQ(MarkOf(fromUser_).second, "") << "archiving moves the element alone";
    // Parent 0 is the top level. The copy has the heading and text that the archived element still
    // holds, so the mark comes from the restoring and not from a changed value.
    Doors().AddObject(kModulePath, 0, scope);
    Import();
    EXPECT_NE(MarkOf(fromUser_).second.find("   Restored from the 'Trash Can' package\r\n"), std::string::npos)
        << MarkOf(fromUser_).second;
}

// The object number follows the object's place: a rule that joins it with the heading marks only
// when the heading changes.
TEST_F(SuspectMarkingTest, ANewObjectNumberAloneMarksNothing) {
    LinkWithRules("Object Number [: Object Heading] --> Name\r\n");
    // The new rule renames the elements, Scope to "0-1-1: Scope". Importing this before the
    // marking is turned on keeps those renames from leaving marks.
    Import();
    SetMarking(true);
    // Both objects are copied before Intro is removed. Intro goes back first, because Scope is
    // added under it.
    const sim::doors::DoorsObject intro = Doors().GetObject(kModulePath, 1);
    const sim::doors::DoorsObject scope = Doors().GetObject(kModulePath, 2);
    Doors().RemoveObject(kModulePath, 1);
    Doors().AddObject(kModulePath, 0, intro);  // after Terms: Scope is 0-2-1 now
    Doors().AddObject(kModulePath, 1, scope);
    Import();
    // Shows that the name did change, so the missing mark below is not the result of an import
    // that found nothing to do.
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(), [](const std::string& line) {
        return line.find("Name: 0-1-1: Scope --> 0-2-1: Scope") != std::string::npos;
    })) << ::testing::PrintToString(Lines());
    EXPECT_EQ(MarkOf(fromUser_).second, "");

    Doors().SetValue(kModulePath, 2, "Object Heading", "Reach");
    Import();
    // The heading causes the mark, but the mark shows the whole joined value, number included.
    EXPECT_NE(MarkOf(fromUser_).second.find("   Name: 0-2-1: Scope --> 0-2-1: Reach\r\n"), std::string::npos)
        << MarkOf(fromUser_).second;
}

TEST_F(SuspectMarkingTest, ALockedRelationshipIsNamedAndTheImportGoesOn) {
    SetMarking(true);
    // Terms is the client of the first relationship. Scope, whose value changes, stays unlocked
    // and is updated as usual.
    Model().SetElementLocked(Model().FindElement(PackageId(), "Terms"), true);
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    // No relationship points at Intro, which is merely the client of one, so this change adds
    // nothing to the count of 1 below.
    Doors().SetValue(kModulePath, 1, "Object Text", "None of it");
    Import();
    EXPECT_EQ(MarkOf(fromUser_).second, "");
    EXPECT_NE(MarkOf(fromIntro_).second, "");
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(), [](const std::string& line) {
        return line.starts_with("    ... Relationship from Terms not marked suspect: ");
    })) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Tally().back(), "   1 relationships marked suspect");
    // The completion line is the last but one, because the log of a finished import ends with an
    // empty line.
    EXPECT_EQ(Lines().end()[-2], ResString(msg::kCompleteLine));
}

// The user deletes the target element between two imports: its relationships go with it, the
// import makes the element again and has nothing to mark.
TEST_F(SuspectMarkingTest, ATargetElementThatAUserDeletedIsMadeAgainAndNothingIsMarked) {
    SetMarking(true);
    host::ElementPtr scope = Repo().ElementFromId(scope_);
    scope->SetParentId(0);  // the package's Elements list the top level
    scope->Save();
    std::shared_ptr<host::Collection<host::Element>> elements = Package()->Elements();
    for (int i = 0; i < elements->Count(); ++i)
        if (elements->GetAt(i)->NumericId() == scope_) elements->DeleteAt(i, true);
    // This change would mark both relationships if the old element were still there. The element
    // made again has another id, so scope_ no longer leads to it.
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    Import();
    EXPECT_TRUE(Shows("   REQ2: New")) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Tally().back(), "   0 relationships marked suspect");
    EXPECT_EQ(Lines().end()[-2], ResString(msg::kCompleteLine));
}

TEST_F(SuspectMarkingTest, MarksLongerThanAValueAreKeptInTheNotes) {
    SetMarking(true);
    // 300 characters do not fit into a tagged value, so the Value holds "<memo>" and the mark is
    // found in the notes alone.
    const std::string longText(300, 'x');
    Doors().SetValue(kModulePath, 2, "Object Text", longText);
    Import();
    const auto [value, notes] = MarkOf(fromUser_);
    EXPECT_EQ(value, "<memo>");
    EXPECT_NE(notes.find("   Notes: Some --> " + longText + "\r\n"), std::string::npos);
    EXPECT_TRUE(Shows("    ... The suspect marks of the relationship from Terms are longer than a tagged value holds: "
                      "all of them are in its notes"))
        << ::testing::PrintToString(Lines());
}

TEST_F(SuspectMarkingTest, APreviewListsTheMarksAndWritesNothing) {
    SetMarking(true);
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    Model().ResetCounts();
    // The answer that closes the window is queued before the preview opens it.
    Script(kCloseWindow);
    RunPreview(Context(), Repo());
    // Zero rather than kMarkSaves: a preview leaves out even the saves that an unchanged import
    // makes.
    EXPECT_EQ(Model().Counts().taggedValueSaves, 0);
    EXPECT_EQ(MarkOf(fromUser_).second, "");
    EXPECT_TRUE(Shows("    ... 2 relationship(s) marked suspect, from: Terms, Intro")) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Tally().back(), "   2 relationships marked suspect");
}

// The item has to match exactly, including the & that sets its access key.
bool Offers(const std::vector<std::string>& menu, const std::string& item) {
    return std::find(menu.begin(), menu.end(), item) != menu.end();
}

TEST_F(SuspectMarkingTest, ClearingAsksWithTheCountRemovesTheMarksAndSaysSoOnTheOutputTab) {
    const std::int32_t intro = Model().FindElement(PackageId(), "Intro");
    EXPECT_FALSE(Offers(MenuOf(scope_), "Clear Suspect Links of &Package")) << "nothing is marked yet";
    SetMarking(true);
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    Import();

    EXPECT_TRUE(Offers(MenuOf(scope_), "Clear Suspect &Links"));
    EXPECT_FALSE(Offers(MenuOf(intro), "Clear Suspect &Links")) << "no relationship to Intro is suspect";
    // The package item depends on the marks in the whole package, so it is offered on Intro
    // although the marked relationships point at Scope.
    EXPECT_TRUE(Offers(MenuOf(intro), "Clear Suspect Links of &Package"));

    // The last MenuOf call left Intro selected, and the click acts on the selection.
    Model().SelectElement(scope_);
    Script("answer no\n");
    addin_.OV_MenuClick(Repo(), "-DOORS", "Clear Suspect &Links");
    EXPECT_EQ(MessageTexts().back(), "Clear 2 suspect mark(s) of the relationships that point at Scope?");
    EXPECT_NE(MarkOf(fromUser_).second, "") << "No keeps the marks";

    // Drops the output of the import and of the refused click, so that OutputLines holds just the
    // lines of this clearing.
    Model().ClearEvents();
    Script("answer yes\n");
    addin_.OV_MenuClick(Repo(), "-DOORS", "Clear Suspect &Links");
    EXPECT_EQ(MarkOf(fromUser_).second, "");
    EXPECT_EQ(MarkOf(fromIntro_).second, "");
    EXPECT_EQ(OutputLines(), (std::vector<std::string>{"Suspect mark cleared: Realization from Terms to Scope",
                                                       "Suspect mark cleared: Realization from Intro to Scope"}));
    EXPECT_FALSE(Offers(MenuOf(scope_), "Clear Suspect &Links"));
    EXPECT_FALSE(Offers(MenuOf(scope_), "Clear Suspect Links of &Package"));
}

TEST_F(SuspectMarkingTest, ThePackageFormClearsTheMarksOfAllItsElements) {
    SetMarking(true);
    const std::int32_t intro = Model().FindElement(PackageId(), "Intro");
    // A third relationship, this time to Intro. Both texts change below, so the two relationships
    // to Scope and this one make the 3 marks in the question.
    Relate(Model().FindElement(PackageId(), "Terms"), intro);
    Doors().SetValue(kModulePath, 2, "Object Text", "More");
    Doors().SetValue(kModulePath, 1, "Object Text", "None of it");
    Import();
    Model().SelectPackage(PackageId());
    Script("answer yes\n");
    addin_.OV_MenuClick(Repo(), "-DOORS", "Clear Suspect Links of &Package");
    EXPECT_EQ(MessageTexts().back(), "Clear 3 suspect mark(s) of the relationships that point at " +
                                         Package()->Name() + "?");
    EXPECT_EQ(MarkOf(fromUser_).second, "");
    // One line for each cleared mark. This covers the relationship to Intro too, which MarkOf
    // cannot find because it searches Scope's relationships.
    EXPECT_EQ(OutputLines().size(), 3U) << ::testing::PrintToString(OutputLines());
}

}  // namespace
}  // namespace torvik::testing_import
