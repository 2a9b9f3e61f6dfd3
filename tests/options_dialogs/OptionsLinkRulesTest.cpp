// The link rules in the options dialog: listed, added through the input boxes, removed, and
// stored with the rest of the options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/Messages.h"
#include "options_dialogs/DialogFixture.h"

namespace torvik::testing_options {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A stored rule is type, stereotype and link module, split by "|". The first rule has an empty
// stereotype; "*" in the second stands for every link module. The leading CR LF gives the empty
// line after the mappings, so appending this to the plain options text yields the exact stored
// form.
constexpr char kRulesSection[] =
    "\r\nImportLinks=Realization||/Project/Satisfies\r\nImportLinks=Trace|trace|*\r\n";

// Adds the rule through the three input boxes.
std::string AddRule(const std::string& linkModule, const std::string& type, const std::string& stereotype) {
    // The boxes ask for the module first, although the stored line puts it last. An empty argument
    // still answers its box with empty text, which is not the same as cancelling it.
    return "frmOptions cmdAddLinkRule click\ninput " + linkModule + "\ninput " + type + "\ninput " + stereotype +
           "\n";
}

// Every test starts with the two rules of kRulesSection stored, at rows 0 and 1 of the list.
class LinkRulesDialog : public DialogTest {
protected:
    void SetUp() override {
        // The base must run first: it prepares the host and selects the package that StoreOptions
        // writes to.
        DialogTest::SetUp();
        StoreOptions(today + kRulesSection);
    }
    // Built with the fixture object, before SetUp runs, so OptionsText must not depend on anything
    // SetUp prepares.
    const std::string today = OptionsText(kImportedRules);
};

TEST_F(LinkRulesDialog, ListsTheStoredRulesWithNoneSelected) {
    ShowDialog("frmOptions cmdCancel click\n");
    EXPECT_THAT(dialog->lstLinkRules.items,
                ElementsAre("/Project/Satisfies as Realization", "(every link module) as Trace, stereotype trace"));
    // Without a selection there is nothing to remove, so Remove is off while Add is available.
    EXPECT_EQ(dialog->lstLinkRules.listIndex, -1);
    EXPECT_TRUE(dialog->cmdAddLinkRule.enabled);
    EXPECT_FALSE(dialog->cmdRemoveLinkRule.enabled);
}

TEST_F(LinkRulesDialog, AddAsksModuleTypeAndStereotypeAndOKStoresTheRule) {
    // The module and the type are typed with surrounding blanks, and the stored line at the end
    // must have neither.
    EXPECT_EQ(ShowDialog(AddRule("  /Project/Verifies ", " Dependency ", "") + "frmOptions cmdOK click\n"),
              kOptionsOK);
    const std::vector<headless::Event> boxes = EventsOf("inputbox");
    // Asserted, not just expected, because the lines below index all three boxes.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Field("default"), "*");
    EXPECT_EQ(boxes[1].Field("default"), "Dependency");
    EXPECT_EQ(boxes[2].Field("default"), "");
    EXPECT_EQ(boxes[0].Field("title"), "Link Rule");
    EXPECT_EQ(dialog->lstLinkRules.listIndex, 2) << "the new rule is selected";
    EXPECT_EQ(StoredOptions(), today + kRulesSection + "ImportLinks=Dependency||/Project/Verifies\r\n");
}

TEST_F(LinkRulesDialog, ARuleForAListedLinkModuleTakesTheOldOnesPlace) {
    // "*" already has the rule in row 1. The new rule goes into that row, so the order of the
    // stored lines is kept and the list does not grow.
    ShowDialog(AddRule("*", "Dependency", "derive") + "frmOptions cmdOK click\n");
    EXPECT_EQ(dialog->lstLinkRules.listIndex, 1);
    EXPECT_EQ(StoredOptions(), today + "\r\nImportLinks=Realization||/Project/Satisfies\r\n"
                                       "ImportLinks=Dependency|derive|*\r\n");
}

struct UnaddedCase {
    std::string name;
    std::string answers;  // the input boxes' answers after the click
    int boxes;            // how many input boxes opened
    bool told;            // a message says why
};

// Presses OK after the failed addition, so a rule that slipped in would show up in the stored text
// as well as in the list.
class UnaddedRule : public LinkRulesDialog, public ::testing::WithParamInterface<UnaddedCase> {};

TEST_P(UnaddedRule, AddsNothing) {
    ShowDialog("frmOptions cmdAddLinkRule click\n" + GetParam().answers + "frmOptions cmdOK click\n");
    EXPECT_EQ(EventsOf("inputbox").size(), static_cast<std::size_t>(GetParam().boxes));
    // Giving up or leaving the module empty ends the addition silently; only a refused answer
    // brings a message.
    EXPECT_EQ(MessageTexts().size(), GetParam().told ? 1u : 0u);
    EXPECT_EQ(dialog->lstLinkRules.items.size(), 2u);
    EXPECT_EQ(StoredOptions(), today + kRulesSection);
}

// A cancelled box or a blank module name stops the questions at once. A "|" is refused only after
// the third box, hence three boxes in both separator cases: inside a type or stereotype it would
// be read as the border between two fields.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnaddedRule,
    ::testing::Values(UnaddedCase{"ModuleCancelled", "input-cancel\n", 1, false},
                      UnaddedCase{"ModuleEmpty", "input   \n", 1, false},
                      UnaddedCase{"TypeCancelled", "input /Project/Verifies\ninput-cancel\n", 2, false},
                      UnaddedCase{"SeparatorInType", "input /Project/Verifies\ninput Trace|x\ninput \n", 3, true},
                      UnaddedCase{"SeparatorInStereotype", "input *\ninput Trace\ninput a|b\n", 3, true}),
    CaseName{});

TEST_F(LinkRulesDialog, RemoveTakesTheSelectedRuleAndSelectsTheNext) {
    // Removing row 0 moves the other rule up to row 0, and the selection lands on it.
    ShowDialog("frmOptions lstLinkRules select /Project/Satisfies as Realization\n"
               "frmOptions cmdRemoveLinkRule click\n"
               "frmOptions cmdOK click\n");
    EXPECT_THAT(dialog->lstLinkRules.items, ElementsAre("(every link module) as Trace, stereotype trace"));
    EXPECT_EQ(dialog->lstLinkRules.listIndex, 0);
    EXPECT_EQ(StoredOptions(), today + "\r\nImportLinks=Trace|trace|*\r\n");
}

TEST_F(LinkRulesDialog, RemovingEveryRuleStoresTheTextOfALinkWithout) {
    // The selected rule is the last row, so the selection has to fall back to the remaining one.
    // The second click relies on that, since the script selects nothing in between.
    ShowDialog("frmOptions lstLinkRules select (every link module) as Trace, stereotype trace\n"
               "frmOptions cmdRemoveLinkRule click\n"
               "frmOptions cmdRemoveLinkRule click\n"
               "frmOptions cmdOK click\n");
    EXPECT_THAT(dialog->lstLinkRules.items, IsEmpty());
    EXPECT_FALSE(dialog->cmdRemoveLinkRule.enabled);
    // The empty line that introduces the section disappears with its last rule.
    EXPECT_EQ(StoredOptions(), today);
}

TEST_F(LinkRulesDialog, CancelDropsTheEditsOfTheRules) {
    // One rule is removed and another added, so Cancel has to undo both kinds of edit.
    EXPECT_EQ(ShowDialog("frmOptions lstLinkRules select /Project/Satisfies as Realization\n"
                         "frmOptions cmdRemoveLinkRule click\n" +
                         AddRule("/Project/Verifies", "Trace", "") + "frmOptions cmdCancel click\n"),
              kOptionsCancel);
    EXPECT_EQ(StoredOptions(), today + kRulesSection);
}

TEST_F(LinkRulesDialog, SaveAndImportStoresTheRules) {
    // ShowDialog only reports the chosen result, so no import runs here and no DOORS is needed.
    EXPECT_EQ(ShowDialog(AddRule("/Project/Verifies", "Trace", "") + "frmOptions cmdSaveAndImport click\n"),
              kOptionsSaveAndImport);
    EXPECT_EQ(StoredOptions(), today + kRulesSection + "ImportLinks=Trace||/Project/Verifies\r\n");
}

TEST_F(LinkRulesDialog, APastedTemplateWithRulesListsItsRules) {
    // The template carries one mapping and one link rule, separated by an empty line as in the
    // stored options.
    Desk().ClipboardSetText(ResString(msg::kTemplateHeader) + "\r\nObject Text --> Notes\r\n\r\n"
                            "ImportLinks=Trace||/Project/Verifies\r\n");
    // A rule is selected before pasting so that the check on Remove below shows the old selection
    // is gone. The pasted rule replaces both stored rules instead of joining them.
    ShowDialog("frmOptions lstLinkRules select /Project/Satisfies as Realization\n"
               "frmOptions cmdMappings click\n"
               "frmOptions mnuMappings choose &Paste\n"
               "frmOptions cmdOK click\n");
    EXPECT_THAT(dialog->lstLinkRules.items, ElementsAre("/Project/Verifies as Trace"));
    EXPECT_FALSE(dialog->cmdRemoveLinkRule.enabled);
    // The empty line directly before the rule shows that no earlier ImportLinks line is left in
    // the section.
    EXPECT_THAT(*StoredOptions(), ::testing::EndsWith("\r\n\r\nImportLinks=Trace||/Project/Verifies\r\n"));
}

TEST_F(LinkRulesDialog, ALockedPackagesRulesCanBeSeenButNotChanged) {
    // Locked only now, after SetUp has stored the rules.
    Model().SetPackageLocked(PackageId(), true);
    // Selecting a rule still works, so Remove is disabled by the lock and not for want of a
    // selection.
    EXPECT_EQ(ShowDialog("frmOptions lstLinkRules select /Project/Satisfies as Realization\n"
                         "frmOptions close\n"),
              kOptionsOK);
    EXPECT_EQ(dialog->lstLinkRules.items.size(), 2u);
    EXPECT_FALSE(dialog->cmdAddLinkRule.enabled);
    EXPECT_FALSE(dialog->cmdRemoveLinkRule.enabled);
    EXPECT_EQ(StoredOptions(), today + kRulesSection);
}

}  // namespace
}  // namespace torvik::testing_options
