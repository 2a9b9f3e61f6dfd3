// User actions on a form's controls: clicks, keys, selections, typing, pop-up menus, and the
// errors of actions the form cannot take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestForm.h"

namespace torvik::headless::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using FormActions = HeadlessTest;

// Drives a TestForm with scripted user actions and checks what its handlers, the desktop's events
// and the hooks saw. Run shows the form, plays the script against it and returns the error text,
// empty on success. Handlers write to form.log with the simulated time after "@", so one list
// proves both order and timing. Each script has to end with the form closed, by its close box or a
// button that closes it, because a form left open without an action is itself an error.
TEST_F(FormActions, OpenAndCloseAreRecordedAndTheCloseHookSeesTheClosedForm) {
    TestForm form;
    std::vector<std::string> hooked;
    // The text captures the state at the moment of the call: the form already reports closed, and
    // its form-close event is already the last one recorded.
    Desktop().SetFormCloseHook([&](const platform::Form& closed) {
        hooked.push_back(closed.Name() + (closed.IsOpen() ? " open" : " closed") + " after " +
                         Desktop().Events().back().kind);
    });
    EXPECT_EQ(Run(form, "frmTest close\n"), "");
    EXPECT_THAT(EventLines(), ElementsAre("form-open form=frmTest caption=Test",
                                          "form-close form=frmTest caption=Test"));
    EXPECT_THAT(hooked, ElementsAre("frmTest closed after form-close"));
}

// A handler that repaints its list after each line shows the hook every line as it comes,
// while the handler is still running.
TEST_F(FormActions, TheRefreshHookSeesEachRepaintWhileTheHandlerRuns) {
    TestForm form;
    // Starting empty makes items.back() in the hook the line that was just added.
    form.List1.items.clear();
    form.cmdStart.Click = [&] {
        for (const char* line : {"one", "two"}) {
            form.List1.items.push_back(line);
            form.List1.Refresh();
        }
        form.Log("cmdStart.Click done");
    };
    std::vector<std::string> seen;
    Desktop().SetRefreshHook([&](const platform::Control& control) {
        // The cast holds because List1 is the only control refreshed in this test.
        const auto& list = static_cast<const platform::ListBox&>(control);
        seen.push_back(control.Owner().Name() + "." + control.Name() + " " + list.items.back() + " " +
                       std::to_string(form.log.size()));
    });
    // The trailing 1 is the size of form.log: only Form_Load is in it, so the handler had not yet
    // reached its own log line at either repaint.
    EXPECT_EQ(Run(form, "frmTest cmdStart click\nfrmTest close\n"), "");
    EXPECT_THAT(seen, ElementsAre("frmTest.List1 one 1", "frmTest.List1 two 1"));

    Desktop().Reset();  // a fresh desktop has no hook
    seen.clear();
    form.List1.Refresh();
    EXPECT_TRUE(seen.empty());
}

TEST_F(FormActions, MouseClickPressesThenClicksKeyboardClickOnlyClicks) {
    TestForm form;
    EXPECT_EQ(Run(form,
                  "frmTest cmdMappings click\n"
                  "wait 40\n"
                  "frmTest cmdMappings keyclick\n"
                  "frmTest cmdOK click\n"),
              "");
    // The clock starts at 1000 and moves only by the wait, so the keyboard click and what follows
    // are stamped 1000 + 40 = 1040.
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "cmdMappings.MouseDown@1000",
                                      "cmdMappings.Click@1000", "cmdMappings.Click@1040",
                                      "cmdOK.Click@1040"));
}

struct KeyCase {
    std::string keys;
    bool okEnabled;
    std::string clicked;  // empty when the key presses nothing
};

class FormKeys : public HeadlessTest, public ::testing::WithParamInterface<KeyCase> {};

// Only an enabled button reacts: with cmdOK disabled, {ENTER} does nothing and the form stays
// open.
TEST_P(FormKeys, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    TestForm form;
    form.cmdOK.enabled = GetParam().okEnabled;
    // The close box ends the run when the key left the form open.
    EXPECT_EQ(Run(form, "frmTest key " + GetParam().keys + "\nfrmTest close\n"), "");
    std::vector<std::string> expected{"Form_Load@1000"};
    if (!GetParam().clicked.empty()) expected.push_back(GetParam().clicked + "@1000");
    EXPECT_EQ(form.log, expected);
    // A key that pressed a button has closed the form, which leaves the scripted close unused, so
    // 1 action is pending. Otherwise the close is consumed and 0 remain.
    EXPECT_EQ(Desktop().PendingActions(), GetParam().clicked.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, FormKeys,
                         ::testing::Values(KeyCase{"{ENTER}", true, "cmdOK.Click"},
                                           KeyCase{"{enter}", true, "cmdOK.Click"},
                                           KeyCase{"{ESC}", true, "cmdCancel.Click"},
                                           KeyCase{"{ENTER}", false, ""}));

TEST_F(FormActions, F1AndTheHelpButtonOpenTheFormsTopic) {
    TestForm form;
    form.helpFile = "/opt/quenrow/OVDOORS.chm";
    form.helpContextId = 5740;
    EXPECT_EQ(Run(form, "frmTest key {F1}\nfrmTest cmdHelp click\nfrmTest close\n"), "");
    std::vector<std::string> help;
    // Opening and closing the form are recorded too, so the help events are picked out by kind.
    for (const Event& event : Desktop().Events())
        if (event.kind == "help") help.push_back(event.Line());
    EXPECT_THAT(help, ElementsAre("help file=/opt/quenrow/OVDOORS.chm topic=5740",
                                  "help file=/opt/quenrow/OVDOORS.chm topic=5740"));
}

// A choice ends the menu, hence the second keyclick before the second choose. The first item is
// named by its caption and the second by its name.
TEST_F(FormActions, PopupMenuRunsTheChosenItemByCaptionOrName) {
    TestForm form;
    EXPECT_EQ(Run(form,
                  "frmTest cmdMappings keyclick\n"
                  "frmTest mnuMappings choose &Paste\n"
                  "frmTest cmdMappings keyclick\n"
                  "frmTest mnuMappings choose mnuMappingsCopy\n"
                  "frmTest cmdOK click\n"),
              "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "cmdMappings.Click@1000",
                                      "mnuMappingsPaste.Click@1000", "cmdMappings.Click@1000",
                                      "mnuMappingsCopy.Click@1000", "cmdOK.Click@1000"));
    // Event 0 is the form's opening, which makes event 1 the first pop-up.
    EXPECT_EQ(Desktop().Events()[1].Line(), "popup form=frmTest menu=mnuMappings x=100 y=200");
}

// An action for another control counts as dismissing the menu, and no script error follows.
TEST_F(FormActions, PopupMenuWithoutAChoiceRunsNothing) {
    TestForm form;
    EXPECT_EQ(Run(form, "frmTest cmdMappings keyclick\nfrmTest cmdOK click\n"), "");
    EXPECT_THAT(form.log,
                ElementsAre("Form_Load@1000", "cmdMappings.Click@1000", "cmdOK.Click@1000"));
    EXPECT_EQ(Desktop().Events()[1].kind, "popup");
}

TEST_F(FormActions, ListsTakeRowsByTextOrIndex) {
    TestForm form;
    // The text to select is the rest of the line, so "beta gamma" needs no quotes. Indexes count
    // from 0: #2 is the third row.
    EXPECT_EQ(Run(form,
                  "frmTest List1 select beta gamma\n"
                  "frmTest List1 select #2\n"
                  "frmTest List1 dblclick\n"
                  "frmTest lvRows select #0\n"
                  "frmTest lvRows select r2\n"
                  "frmTest cmdOK click\n"),
              "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "List1.Click 1@1000", "List1.Click 2@1000",
                                      "List1.DblClick@1000", "lvRows.ItemClick 0@1000",
                                      "lvRows.ItemClick 2@1000", "cmdOK.Click@1000"));
    EXPECT_EQ(form.List1.listIndex, 2);
    EXPECT_EQ(form.lvRows.current, 2);
    // Selecting r2 has cleared row 0, which the select before it had marked.
    std::vector<bool> selected;
    for (const auto& row : form.lvRows.rows) selected.push_back(row.selected);
    EXPECT_THAT(selected, ElementsAre(false, false, true, false));  // the later select stands alone
}

// The argument names row 3 before row 1, yet the current row ends up as 1, the upper of the two.
TEST_F(FormActions, ListViewSelectsSeveralRowsInListOrder) {
    TestForm form;
    EXPECT_EQ(Run(form, "frmTest lvRows select #3,#1\nfrmTest close\n"), "");
    EXPECT_EQ(form.lvRows.current, 1);
    EXPECT_TRUE(form.lvRows.rows[1].selected && form.lvRows.rows[3].selected);
    EXPECT_FALSE(form.lvRows.rows[0].selected || form.lvRows.rows[2].selected);
}

TEST_F(FormActions, TypingReplacesTheTextExactly) {
    TestForm form;
    // One blank ends the verb and the rest is text, so the second blank after "type" and the one
    // at the line's end both arrive in the box.
    EXPECT_EQ(Run(form,
                  "frmTest txtName type  two  words \n"
                  "frmTest cmbViews dropdown\n"
                  "frmTest cmbViews select Review\n"
                  "frmTest cmbViews type My view\n"
                  "frmTest close\n"),
              "");
    EXPECT_EQ(form.txtName.text, " two  words ");
    EXPECT_EQ(form.cmbViews.text, "My view");
    // Typing over the selected "Review" leaves no list row current, which -1 stands for.
    EXPECT_EQ(form.cmbViews.listIndex, -1);
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "txtName.Change  two  words @1000",
                                      "cmbViews.DropDown@1000", "cmbViews.Change@1000"));
}

struct RefusedCase {
    std::string script;
    std::string message;
};

class RefusedActions : public HeadlessTest, public ::testing::WithParamInterface<RefusedCase> {};

// The disabled button and hidden label are set up for the cases that need them. The messages are
// matched as substrings, so a case may leave out the script line at the end. A refused action must
// also leave the form closed.
TEST_P(RefusedActions, EndTheRunWithAScriptError) {
    TestForm form;
    form.cmdStart.enabled = false;
    form.lblStatus.visible = false;
    EXPECT_THAT(Run(form, GetParam().script), HasSubstr(GetParam().message));
    EXPECT_FALSE(form.IsOpen());
}

// List1 has 3 rows, so #3 is already past the last one, #2. In the "Cut" case the menu is opened
// first; without that the error would be that no menu is open, as in the case before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedActions,
    ::testing::Values(
        RefusedCase{"frmTest cmdNope click\n",
                    "form frmTest has no control cmdNope (line 1: frmTest cmdNope click)"},
        RefusedCase{"frmTest cmdStart click\n", "control cmdStart of form frmTest is disabled"},
        RefusedCase{"frmTest cmdStart keyclick\n", "control cmdStart of form frmTest is disabled"},
        RefusedCase{"frmTest lblStatus click\n", "control lblStatus of form frmTest is hidden"},
        RefusedCase{"frmTest txtName click\n",
                    "txtName of form frmTest is a text box and does not take \"click\""},
        RefusedCase{"frmTest List1 select omega\n",
                    "control List1 of form frmTest has no row \"omega\""},
        RefusedCase{"frmTest List1 select #3\n",
                    "control List1 of form frmTest has no row #3 (it has 3)"},
        RefusedCase{"frmTest List1 select #0,#1\n", "List1 of form frmTest selects one row only"},
        RefusedCase{"frmTest mnuMappings choose &Copy\n",
                    "no pop-up menu mnuMappings of form frmTest is open"},
        RefusedCase{"frmTest cmdMappings keyclick\nfrmTest mnuMappings choose Cut\n",
                    "menu mnuMappings of form frmTest has no item \"Cut\" (line 2"},
        RefusedCase{"frmTest key {F2}\n", "only {F1}, {ENTER} and {ESC} can be sent"},
        RefusedCase{"", "form frmTest is left open with no action scripted for it"},
        RefusedCase{
            "frmOther cmdOK click\n",
            "form frmTest is left open with no action scripted for it; line 1: frmOther cmdOK "
            "click is for form frmOther, which is not open"},
        RefusedCase{"answer yes\n",
                    "line 1: answer yes: answer yes with no message box open, while "
                    "form frmTest waits for a user action"},
        RefusedCase{"input-cancel\n", "input with no input box open"}));

TEST_F(FormActions, ActionForTheParentWhileAChildIsOpenSaysTheParentWaitsBelow) {
    TestForm parent("frmParent");
    TestForm child("frmChild");
    // The child's modal loop runs inside the parent's Click handler, so the next action meets the
    // child on top. The error then passes through both ShowModal calls, which is why both forms
    // end up closed.
    parent.cmdStart.Click = [&] { platform::ShowModal(child); };
    EXPECT_THAT(Run(parent, "frmParent cmdStart click\nfrmParent cmdOK click\n"),
                HasSubstr("form frmChild is left open with no action scripted for it; line 2: "
                          "frmParent cmdOK click is for form frmParent, which waits below it"));
    EXPECT_FALSE(parent.IsOpen() || child.IsOpen());
}

// Swallowing the exception in a handler must not hide a script mistake. Run still reports the
// first error, about "Go on?", and the cmdOK click is never played, which leaves one action
// pending.
TEST_F(FormActions, ScriptErrorCaughtByTheAddinStillEndsTheRun) {
    TestForm form;
    form.cmdStart.Click = [&] {
        try {
            Desktop().MessageBox(
                Box("Go on?", platform::MsgIcon::Question, platform::MsgButtons::YesNo));
        } catch (const std::exception&) {
            // An add-in error handler that reports and carries on.
            Desktop().MessageBox(Box("Something failed", platform::MsgIcon::Critical));
        }
    };
    EXPECT_EQ(Run(form, "frmTest cmdStart click\nfrmTest cmdOK click\n"),
              "the message box \"Go on?\" asks a question and no answer is scripted");
    EXPECT_EQ(Desktop().PendingActions(), 1u);
}

// As on Windows: the error leaves ShowModal, the form is closed and can be shown again, and a
// form that is open is not shown twice.
TEST_F(FormActions, AnErrorInAHandlerClosesTheFormAndLeavesShowModal) {
    TestForm form;
    form.cmdStart.Click = [] { throw std::runtime_error("handler failed"); };
    // The form is shown directly here, not through Run, so that the type of the exception leaving
    // ShowModal can be checked.
    Script("frmTest cmdStart click\n");
    try {
        platform::ShowModal(form);
        ADD_FAILURE() << "the handler's error did not leave ShowModal";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "handler failed");
    }
    EXPECT_FALSE(form.IsOpen());

    form.cmdStart.Click = [&form] {
        // The form is open while its own handler runs, so showing it again must throw. The log
        // line after it proves that the handler then carried on.
        EXPECT_THROW(platform::ShowModal(form), std::logic_error);
        form.Log("shown once");
    };
    EXPECT_EQ(Run(form, "frmTest cmdStart click\nfrmTest close\n"), "");
    // The log is kept from the first showing, which accounts for the first of the two Form_Load
    // entries.
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "Form_Load@1000", "shown once@1000"));
}

// "Größe" takes 7 bytes in UTF-8 but counts as 5 characters; a width based on bytes would be too
// large.
TEST_F(FormActions, TextWidthCountsCharacters) {
    TestForm form;
    EXPECT_EQ(form.TextWidth("Orvane    "), 10 * kTwipsPerCharacter);
    EXPECT_EQ(form.TextWidth("Größe"), 5 * kTwipsPerCharacter);
}

}  // namespace
}  // namespace torvik::headless::testing
