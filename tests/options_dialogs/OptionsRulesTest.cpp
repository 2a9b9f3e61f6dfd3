// Editing the rules in the options dialog: the buttons that follow the selection, Map,
// Combine and Remove through the wizard, the Mappings menu with Copy, Paste and Default.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "options_dialogs/DialogFixture.h"

namespace torvik::testing_options {
namespace {

using ::testing::ElementsAre;

// Drives the options dialog with scripted user actions and checks what becomes of its rule list,
// its rule buttons, the stored options text and the clipboard. A test queues lines such as
// "frmOptions cmdMap click", ShowDialog plays them until OK or Cancel ends the dialog, and the
// test then reads the controls from the dialog that stays behind. The options have to be stored
// before ShowDialog, so the fixtures do that in SetUp. Lines for frmMapWizard follow the action
// that opens the wizard. OptionsTemplates adds a second package, so that rules can travel between
// links through the clipboard.
class OptionsRules : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        StoreOptions(OptionsText(kImportedRules));
    }

    // Map, Combine and Remove as "MCR", a letter for each enabled button and "-" otherwise.
    std::string ListButtons() const {
        // Each button keeps its place in the text, so "-C-" means Combine alone. The values come
        // from the dialog that the last ShowDialog left behind, so a test has to run one first.
        return std::string(dialog->cmdMap.enabled ? "M" : "-") + (dialog->cmdCombine.enabled ? "C" : "-") +
               (dialog->cmdRemove.enabled ? "R" : "-");
    }
};

struct SelectionCase {
    std::string name;
    std::vector<std::string> selections;  // lvMappings select arguments, in order
    // The answer expected from ListButtons after the last selection.
    std::string buttons;
};

class EnablingRules : public OptionsRules, public ::testing::WithParamInterface<SelectionCase> {};

// Mapped rows allow Remove, unmapped ones Map and Combine. A mixed selection switches Map off and
// leaves the other two as the selection before it set them: "#1" gives "--R" and then "#0,#1"
// still "--R", while "#0" gives "MC-" and then "#0,#1" gives "-C-".
TEST_P(EnablingRules, FollowTheSelectedRows) {
    std::string script;
    // One select action for each entry, not one for all of them, because the outcome of a mixed
    // selection depends on the state that the earlier one left.
    for (const std::string& rows : GetParam().selections) script += "frmOptions lvMappings select " + rows + "\n";
    ShowDialog(script + "frmOptions cmdCancel click\n");
    EXPECT_EQ(ListButtons(), GetParam().buttons);
}

// Rows: #0 Absolute Number, #1 Created By (mapped), #4 Object Identifier, #5 the combined
// Object Number, #8 Priority; four attributes are unmapped.
INSTANTIATE_TEST_SUITE_P(
    Selections, EnablingRules,
    ::testing::Values(SelectionCase{"OnOpening", {}, "MC-"},
                      SelectionCase{"Unmapped", {"Priority"}, "MC-"},
                      SelectionCase{"Mapped", {"Created By"}, "--R"},
                      SelectionCase{"Combined", {"#5"}, "--R"},
                      SelectionCase{"SeveralUnmapped", {"#0,#4"}, "MC-"},
                      SelectionCase{"SeveralMapped", {"#1,#2"}, "--R"},
                      SelectionCase{"MixedAfterMappedKeepsCombineAndRemove", {"#1", "#0,#1"}, "--R"},
                      SelectionCase{"MixedAfterUnmappedKeepsCombineAndRemove", {"#0", "#0,#1"}, "-C-"}),
    CaseName{});

// Combine needs a second unmapped attribute as partner. Created By is mapped here, so Priority has
// none and only Map is on.
TEST_F(OptionsRules, OneUnmappedAttributeCanBeMappedButNotCombined) {
    StoreOptions(OptionsText({"Created By --> (Tagged Value)", "Priority"}));
    ShowDialog("frmOptions lvMappings select Priority\nfrmOptions cmdCancel click\n");
    EXPECT_EQ(ListButtons(), "M--");
}

// Mapping has a single step, so the one cmdNext click finishes the wizard. Priority is the last of
// the nine rows and keeps index 8, which selection, current row and scroll position must all show;
// the buttons then follow the row's new state from "MC-" to "--R".
TEST_F(OptionsRules, MapGivesTheRowItsTargetAndKeepsItSelected) {
    EXPECT_EQ(ShowDialog("frmOptions lvMappings select Priority\n"
                         "frmOptions cmdMap click\n"
                         "frmMapWizard lstTarget select Status\n"
                         "frmMapWizard cmdNext click\n"
                         "frmOptions cmdOK click\n"),
              kOptionsOK);
    EXPECT_EQ(Rows(dialog->lvMappings).back(), "Priority | Status");
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(8));
    EXPECT_EQ(dialog->lvMappings.current, 8);
    EXPECT_EQ(dialog->lvMappings.scrolledTo, 8);
    EXPECT_EQ(ListButtons(), "--R");
    std::vector<std::string> rules = kImportedRules;
    // Only the last rule may differ in the stored text; the other eight have to come back
    // unchanged.
    rules.back() = "Priority --> Status";
    EXPECT_EQ(StoredOptions(), OptionsText(rules));
}

// The double click on the mapped Created By must open nothing. The one on Priority opens the
// wizard, where Next without a choice takes the first target, (Tagged Value).
TEST_F(OptionsRules, DoubleClickMapsAnUnmappedRowOnly) {
    ShowDialog("frmOptions lvMappings select Created By\n"
               "frmOptions lvMappings dblclick\n"
               "frmOptions lvMappings select Priority\n"
               "frmOptions lvMappings dblclick\n"
               "frmMapWizard cmdNext click\n"
               "frmOptions cmdOK click\n");
    EXPECT_EQ(Rows(dialog->lvMappings).back(), "Priority | (Tagged Value)");
    // A wizard for Created By as well would make three.
    EXPECT_EQ(EventsOf("form-open").size(), 2u) << "the dialog and one wizard";
}

// Combining asks for the partner, the separator and the target, hence three cmdNext clicks. The
// partner Object Short Text gives up its own row, so nine rows become eight.
TEST_F(OptionsRules, CombineJoinsTwoRowsIntoOne) {
    ShowDialog("frmOptions lvMappings select Absolute Number\n"
               "frmOptions cmdCombine click\n"
               "frmMapWizard lstExtra select Object Short Text\n"
               "frmMapWizard cmdNext click\n"
               "frmMapWizard txtSep type -\n"
               "frmMapWizard cmdNext click\n"
               "frmMapWizard lstTarget select Alias\n"
               "frmMapWizard cmdNext click\n"
               "frmOptions cmdOK click\n");
    EXPECT_THAT(Rows(dialog->lvMappings),
                ElementsAre("Absolute Number [- Object Short Text] | Alias", "Created By | (Tagged Value)",
                            "Created On | (Tagged Value)", "Last Modified On | (Tagged Value)",
                            "Object Identifier | ", "Object Number [: Object Heading] | Name",
                            "Object Text | Notes", "Priority | "));
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(0));
    // The line breaks on both sides make sure that the rule is a whole line of the stored text and
    // not part of a longer one.
    EXPECT_THAT(*StoredOptions(), ::testing::HasSubstr("\r\nAbsolute Number [- Object Short Text] --> Alias\r\n"));
}

// Both halves of the combined rule come back unmapped, which makes ten rows out of nine. Object
// Heading sorts in at index 4 and pushes Object Number from 5 to 6, so the selection has to follow
// the attribute and not the old index.
TEST_F(OptionsRules, RemoveSplitsACombinedRowAndSelectsItsFirstAttribute) {
    ShowDialog("frmOptions lvMappings select #5\n"
               "frmOptions cmdRemove click\n"
               "frmOptions cmdOK click\n");
    EXPECT_THAT(Rows(dialog->lvMappings),
                ElementsAre("Absolute Number | ", "Created By | (Tagged Value)", "Created On | (Tagged Value)",
                            "Last Modified On | (Tagged Value)", "Object Heading | ", "Object Identifier | ",
                            "Object Number | ", "Object Short Text | ", "Object Text | Notes", "Priority | "));
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(6));
    EXPECT_EQ(ListButtons(), "MC-");
}

// The wizard is left at its second step, after a partner was accepted. OK still stores the
// options, so a half-made combination would show up in the stored text.
TEST_F(OptionsRules, CancellingTheWizardLeavesRulesAndRowAsTheyWere) {
    ShowDialog("frmOptions lvMappings select Priority\n"
               "frmOptions cmdCombine click\n"
               "frmMapWizard cmdNext click\n"
               "frmMapWizard key {ESC}\n"
               "frmOptions cmdOK click\n");
    EXPECT_EQ(Rows(dialog->lvMappings).size(), kImportedRules.size());
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(8));
    EXPECT_EQ(ListButtons(), "MC-");
    EXPECT_EQ(StoredOptions(), OptionsText(kImportedRules));
}

// The package "Design" has a link of its own with rules of its own.
class OptionsTemplates : public OptionsRules {
protected:
    // The order matters: the package has to exist before its guid can name the link file and its
    // id can receive options. Its rules differ from the imported ones on purpose: only Priority is
    // mapped, and to a field that the template leaves unused, so a paste shows in nearly every
    // row.
    void SetUp() override {
        OptionsRules::SetUp();
        design_ = Model().CreatePackage(Model().FindPackage("Model"), "Design");
        WriteLinkFile(design_.guid, "/Demo/Design");
        StoreOptions(design_.id, OptionsText({"Absolute Number", "Created By", "Object Number", "Object Text",
                                              "Priority --> Alias"}));
    }
    std::int32_t DesignId() const { return design_.id; }

private:
    // Filled in SetUp; DesignId is valid only after that.
    sim::CreatedPackage design_;
};

// The header line comes first, then the mapped rules in list order, each ended by a line break.
// The four unmapped attributes are left out. Cancel discards changes to the options but does not
// take back the copy.
TEST_F(OptionsTemplates, CopyPutsTheMappedRulesOnTheClipboard) {
    // Text that was there before must be replaced, not extended.
    Desk().ClipboardSetText("earlier text");
    EXPECT_EQ(ShowDialog("frmOptions cmdMappings keyclick\n"
                         "frmOptions mnuMappings choose &Copy\n"
                         "frmOptions cmdCancel click\n"),
              kOptionsCancel);
    EXPECT_EQ(Desk().ClipboardGetText(),
              "Orvane Mapping Template\r\n"
              "Created By --> (Tagged Value)\r\n"
              "Created On --> (Tagged Value)\r\n"
              "Last Modified On --> (Tagged Value)\r\n"
              "Object Number [: Object Heading] --> Name\r\n"
              "Object Text --> Notes\r\n");
}

// The first dialog fills the clipboard from the default package, the second one pastes into
// Design. The template replaces the rules rather than adding to them, so Priority loses Alias and
// stays as an unmapped row.
TEST_F(OptionsTemplates, PasteAppliesTheRulesOfAnotherLink) {
    ShowDialog("frmOptions cmdMappings keyclick\nfrmOptions mnuMappings choose mnuMappingsCopy\nfrmOptions cmdCancel click\n");
    ShowDialog("frmOptions lvMappings select Object Text\n"
               "frmOptions cmdMappings keyclick\n"
               "frmOptions mnuMappings choose &Paste\n"
               "frmOptions cmdOK click\n",
               DesignId());
    // Attributes that only the template names come in as rows of their own.
    EXPECT_THAT(Rows(dialog->lvMappings),
                ElementsAre("Absolute Number | ", "Created By | (Tagged Value)", "Created On | (Tagged Value)",
                            "Last Modified On | (Tagged Value)", "Object Number [: Object Heading] | Name",
                            "Object Text | Notes", "Priority | "));
    // Object Text was row 3 in Design; the new rows Created On and Last Modified On come before it
    // and move it to 5.
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(5)) << "the row of Object Text";
    EXPECT_EQ(ListButtons(), "--R");
    EXPECT_EQ(StoredOptions(DesignId()),
              OptionsText({"Absolute Number", "Created By --> (Tagged Value)", "Created On --> (Tagged Value)",
                           "Last Modified On --> (Tagged Value)", "Object Number [: Object Heading] --> Name",
                           "Object Text --> Notes", "Priority"}));
}

class PasteRefused : public OptionsTemplates, public ::testing::WithParamInterface<std::string> {};

// The first line must equal the header exactly: a lower-case header or one with a trailing blank
// is refused although a rule follows it. After the message the rows are as before, with Priority
// still on Alias.
TEST_P(PasteRefused, ForATextWithoutTheTemplateHeader) {
    Desk().ClipboardSetText(GetParam());
    ShowDialog("frmOptions cmdMappings keyclick\nfrmOptions mnuMappings choose &Paste\nfrmOptions cmdOK click\n",
               DesignId());
    testing_frame::ExpectOneMessage(MessageBoxes(),
                                    "Please copy a template from an existing DOORS connection before applying it.",
                                    "exclamation");
    EXPECT_THAT(Rows(dialog->lvMappings), ElementsAre("Absolute Number | ", "Created By | ", "Object Number | ",
                                                      "Object Text | ", "Priority | Alias"));
}

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteRefused,
                         ::testing::Values("", "Created By --> Name\r\n", "orvane mapping template\r\nA --> Name",
                                           "Orvane Mapping Template \r\nA --> Name"));

// The pasted template gives Name to Object Text, and the defaults need Name for Object Number.
// Default therefore has to drop the pasted rules first; otherwise Absolute Number would keep
// Status and Name would be taken.
TEST_F(OptionsTemplates, DefaultAfterPasteRestoresTheDefaultRules) {
    Desk().ClipboardSetText("Orvane Mapping Template\r\nAbsolute Number --> Status\r\nObject Text --> Name\r\n");
    ShowDialog("frmOptions lvMappings select Priority\n"
               "frmOptions cmdMappings keyclick\n"
               "frmOptions mnuMappings choose &Paste\n"
               "frmOptions cmdMappings keyclick\n"
               "frmOptions mnuMappings choose &Default\n"
               "frmOptions cmdOK click\n",
               DesignId());
    EXPECT_THAT(Rows(dialog->lvMappings),
                ElementsAre("Absolute Number | ", "Created By | (Tagged Value)", "Created On | (Tagged Value)",
                            "Last Modified On | (Tagged Value)", "Object Number [: Object Heading] | Name",
                            "Object Text | Notes", "Priority | "));
    // Priority moves from row 4 to row 6 because two rows are added before it.
    EXPECT_THAT(SelectedRows(dialog->lvMappings), ElementsAre(6)) << "Priority is still there";
    EXPECT_EQ(ListButtons(), "MC-");
}

struct MenuCase {
    std::string name;
    // Script lines that open the menu, each ended by a line break because the Cancel line is
    // appended directly.
    std::string actions;  // before Cancel
    bool atPointer;       // where the last pop-up opened
};

class MappingsMenu : public OptionsRules, public ::testing::WithParamInterface<MenuCase> {};

// The menu opens at the mouse pointer if a mouse press led to it, and otherwise at a point 100
// right of the button's left edge and 100 above its bottom edge.
TEST_P(MappingsMenu, OpensUnderTheMouseForAClickAndOverTheButtonOtherwise) {
    // Cancel is pressed by key because a click would move the pointer, which is compared below.
    ShowDialog(GetParam().actions + "frmOptions cmdCancel keyclick\n");  // the mouse stays
    const platform::Button& button = dialog->cmdMappings;
    const headless::PointerPosition pointer = Desk().MousePointer();
    std::int32_t x = button.left + 100;
    std::int32_t y = button.top + button.height - 100;
    if (GetParam().atPointer) {
        // Without this check the case would also pass if the pointer had never moved to the
        // button.
        EXPECT_EQ(pointer.x, button.left + button.width / 2) << "the mouse went onto the button";
        x = pointer.x;
        y = pointer.y;
    }
    const std::vector<headless::Event> popups = EventsOf("popup");
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(popups.empty());
    // The last pop-up counts: KeyboardAfterAMouseClick opens two, and the second is the one in
    // question.
    EXPECT_EQ(popups.back().Line(),
              "popup form=frmOptions menu=mnuMappings x=" + std::to_string(x) + " y=" + std::to_string(y));
}

// The limit lies between 99 and 100: a key click after "wait 99" still belongs to the mouse press,
// one after "wait 100" does not. The last case waits 150, so the earlier click no longer decides
// the place.
INSTANTIATE_TEST_SUITE_P(
    Presses, MappingsMenu,
    ::testing::Values(
        MenuCase{"MouseClick", "frmOptions cmdMappings click\n", true},
        MenuCase{"ShortPress", "frmOptions cmdMappings press\nwait 99\nfrmOptions cmdMappings keyclick\n", true},
        MenuCase{"LongPress", "frmOptions cmdMappings press\nwait 100\nfrmOptions cmdMappings keyclick\n", false},
        MenuCase{"Keyboard", "frmOptions cmdMappings keyclick\n", false},
        MenuCase{"KeyboardAfterAMouseClick",
                 "frmOptions cmdMappings click\nwait 150\nfrmOptions cmdMappings keyclick\n", false}),
    CaseName{});

}  // namespace
}  // namespace torvik::testing_options
