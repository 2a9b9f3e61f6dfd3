// Timers on the virtual clock: when they fire, in which order, only on the topmost form, and
// the idle rule that ends a run that nothing moves on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestForm.h"

namespace torvik::headless::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using FormTimers = HeadlessTest;

// cmdOK disabled until the form's one-shot timer, started as the form loads, enables it.
void EnableOkOnFirstTick(TestForm& form) {
    // The button starts disabled, so a script line for it has to wait for the tick.
    form.cmdOK.enabled = false;
    form.OnLoad = [&form] {
        form.Timer1.interval = 100;
        form.Timer1.enabled = true;
    };
    // This replaces the form's logging Tick, so the expected logs of the tests that use it have no
    // Timer1 line. The form loads at 1000, which puts the tick at 1100.
    form.Timer1.Tick = [&form] {
        // Switching itself off is what makes the timer one-shot. Left on, it would keep the form
        // from counting as stuck until the idle limit.
        form.Timer1.enabled = false;
        form.cmdOK.enabled = true;
    };
}

// The interval counts from the click at 1050, not from the loading of the form at 1000. The ticks
// fall at 1150 and 1250, and the wait of 250 ends at 1300, before the next one at 1350.
TEST_F(FormTimers, TimerFiresEveryIntervalFromTheMomentItWasEnabled) {
    TestForm form;
    form.Timer1.interval = 100;
    form.cmdStart.Click = [&] { form.Timer1.enabled = true; };
    EXPECT_EQ(Run(form,
                  "wait 50\n"
                  "frmTest cmdStart click\n"
                  "wait 250\n"
                  "frmTest cmdOK click\n"),
              "");
    EXPECT_THAT(form.log,
                ElementsAre("Form_Load@1000", "Timer1@1150", "Timer1@1250", "cmdOK.Click@1300"));
    EXPECT_EQ(Desktop().Now(), 1300u);
}

// Timer2 ticks alone at 1050. At 1100 both are due and Timer1 goes first, whichever has the
// shorter interval. A tick due at the very end of a wait still fires before the next script line,
// so the click comes last.
TEST_F(FormTimers, TimersDueTogetherFireInControlOrder) {
    TestForm form;
    form.OnLoad = [&] {
        form.Timer1.interval = 100;
        form.Timer2.interval = 50;
        form.Timer1.enabled = form.Timer2.enabled = true;
    };
    EXPECT_EQ(Run(form, "wait 100\nfrmTest cmdOK click\n"), "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "Timer2@1050", "Timer1@1100", "Timer2@1100",
                                      "cmdOK.Click@1100"));
}

TEST_F(FormTimers, NestedFormSuspendsTheParentsTimersWhichFireOnceAfterwards) {
    TestForm parent("frmParent");
    TestForm child("frmChild");
    // After the late tick at 1350 the next one comes at 1450, a full interval later, not at 1400
    // as the old rhythm would have it. The last wait ends at 1450 and just takes it in.
    parent.Timer1.interval = 100;
    parent.Timer1.enabled = true;
    child.Timer1.interval = 30;
    child.Timer1.enabled = true;
    parent.cmdStart.Click = [&] { platform::ShowModal(child); };
    EXPECT_EQ(Run(parent,
                  "frmParent cmdStart click\n"
                  "wait 350\n"
                  "frmChild cmdOK click\n"
                  "wait 100\n"
                  "frmParent cmdOK click\n"),
              "");
    // The parent's ticks of 1100, 1200 and 1300 collapse into one when the child has closed.
    EXPECT_THAT(parent.log,
                ElementsAre("Form_Load@1000", "Timer1@1350", "Timer1@1450", "cmdOK.Click@1450"));
    EXPECT_EQ(child.log.size(), 13u);  // 1030 ... 1330, then the click
    // Entry 0 is Form_Load and entries 1 to 11 are the ticks, 30 apart, so entry 11 is the one at
    // 1330. The click at 1350 follows it.
    EXPECT_EQ(child.log[11], "Timer1@1330");
}

TEST_F(FormTimers, OneShotTimerStartsTheWorkOnceTheFormIsIdle) {
    TestForm form("frmImport");
    TestForm options("frmOptions");
    form.cmdOK.enabled = false;  // the Close button, enabled by the work
    form.OnLoad = [&] {
        form.Timer1.interval = 100;
        form.Timer1.enabled = true;
    };
    form.Timer1.Tick = [&] {
        // Switched off before the dialog opens. Left on, the timer would be due again at 1200,
        // within the later wait of 100, and would do the work a second time.
        form.Timer1.enabled = false;
        form.Log("work");
        platform::ShowModal(options);
        // A box with only an OK button answers itself, which is why the script has no line for it.
        Desktop().MessageBox(Box("Import complete", platform::MsgIcon::Information));
        form.cmdOK.enabled = true;
    };
    // The pending action for the options dialog lets idle time pass until the timer opens it.
    EXPECT_EQ(Run(form,
                  "frmOptions cmdOK click\n"
                  "wait 100\n"
                  "frmImport cmdOK click\n"),
              "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "work@1100", "cmdOK.Click@1200"));
    EXPECT_THAT(EventLines(),
                ElementsAre("form-open form=frmImport caption=Test",
                            "form-open form=frmOptions caption=Test",
                            "form-close form=frmOptions caption=Test",
                            "msgbox text=\"Import complete\" icon=information buttons=ok "
                            "title=Quenrow answer=ok",
                            "form-close form=frmImport caption=Test"));
}

// The click is next in the script from 1000 on, but the button is disabled. As a timer is running,
// the line is held back and not refused, and is played at 1100 when the tick has enabled the
// button.
TEST_F(FormTimers, ActionOnADisabledControlWaitsForTheTimersToEnableIt) {
    TestForm form("frmImport");
    EnableOkOnFirstTick(form);
    EXPECT_EQ(Run(form, "frmImport cmdOK click\n"), "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "cmdOK.Click@1100"));
}

TEST_F(FormTimers, SelectingARowWaitsForTheTimersToListIt) {
    TestForm form;
    form.List1.items.clear();
    form.OnLoad = [&] {
        form.Timer1.interval = 100;
        form.Timer1.enabled = true;
    };
    form.Timer1.Tick = [&] {
        // The tick at 1100 adds "row 0" and the one at 1200 adds "row 1", where the list stops
        // growing. The select therefore waits through two ticks, not just until the list has a
        // row.
        if (form.List1.items.size() < 2) form.List1.items.push_back("row " + std::to_string(form.List1.items.size()));
    };
    EXPECT_EQ(Run(form, "frmTest List1 select row 1\nfrmTest cmdOK click\n"), "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "List1.Click 1@1200", "cmdOK.Click@1200"));
}

TEST_F(FormTimers, FormWithNothingMoreToDoAfterItsOneShotTimerFails) {
    TestForm form("frmImport");
    form.Timer1.interval = 100;
    form.Timer1.enabled = true;
    form.Timer1.Tick = [&] { form.Timer1.enabled = false; };
    EXPECT_EQ(Run(form, ""), "form frmImport is left open with no action scripted for it");
    // With no timer left after the tick at 1100 and no script, nothing can change any more. The
    // run fails at that moment and does not sit out the idle limit.
    EXPECT_EQ(Desktop().Now(), 1100u);
    EXPECT_FALSE(form.IsOpen());
}

// A self-answering button is clicked once it comes alive and nothing is scripted for its form;
// a form without one fails as before, and the stuck hook sees it still open.
TEST_F(FormTimers, SelfAnsweringButtonIsClickedOnceTheFormWouldBeStuck) {
    // A pair names a form and its button. The same button on another form is not clicked.
    Desktop().SetSelfAnsweringButtons({{"frmImport", "cmdOK"}});
    std::vector<std::string> stuck;
    Desktop().SetStuckHook(
        [&](const platform::Form& form) { stuck.push_back(form.Name() + (form.IsOpen() ? " open" : "")); });
    // Both forms have the same setup and differ in name alone, so the different outcome comes from
    // the pair above.
    for (const char* name : {"frmImport", "frmOther"}) {
        TestForm form(name);
        EnableOkOnFirstTick(form);
        if (form.Name() == "frmImport") {
            EXPECT_EQ(Run(form, ""), "");
            EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "cmdOK.Click@1100"));
        } else {
            EXPECT_EQ(Run(form, ""), "form frmOther is left open with no action scripted for it");
        }
    }
    // The form whose button was clicked never reaches the hook. For the other, the hook runs
    // before the failed form is closed.
    EXPECT_THAT(stuck, ElementsAre("frmOther open"));
}

TEST_F(FormTimers, IdleLimitCountsFromTheLastActionTakenAndNamesTheForm) {
    TestForm form("frmPoll");
    form.Timer1.interval = 100;
    form.Timer1.enabled = true;
    form.Timer1.Tick = [&] {
        form.Log("Timer1");
        // The log holds Form_Load and five ticks at this point, since the line above has already
        // added the current one. The box thus appears at 1500.
        if (form.log.size() == 6)
            Desktop().MessageBox(
                Box("Go on?", platform::MsgIcon::Question, platform::MsgButtons::YesNo));
    };
    Desktop().SetIdleLimitMs(1000);
    // The answer waits for the box of the fifth tick; the idle time starts again after it.
    EXPECT_EQ(Run(form, "answer yes\n"),
              "form frmPoll is left open with no action scripted for it");
    // Form_Load, five ticks up to the box, then ten more from 1600 to 2500. The tick that falls on
    // the limit still fires before the run ends.
    EXPECT_EQ(form.log.size(), 1u + 5u + 10u);
    // The answer taken at 1500 restarts the idle time, and 1500 plus the limit of 1000 gives 2500.
    // Counted from the start, the run would have ended at 2000.
    EXPECT_EQ(Desktop().Now(), 2500u);
    EXPECT_EQ(Desktop().Failure(), "form frmPoll is left open with no action scripted for it");
}

TEST_F(FormTimers, TimerEnabledAgainAfterANestedFormStartsItsIntervalAfresh) {
    TestForm parent("frmParent");
    TestForm child("frmChild");
    parent.Timer1.interval = 100;
    parent.Timer1.enabled = true;
    parent.cmdStart.Click = [&] {
        // A timer that stays enabled behind a child is overdue when the child closes at 1300, and
        // fires at once. Switching it off and on again drops that debt, so the first tick comes at
        // 1400, a full interval after the child is gone.
        parent.Timer1.enabled = false;
        platform::ShowModal(child);
        parent.Timer1.enabled = true;
    };
    EXPECT_EQ(Run(parent,
                  "frmParent cmdStart click\n"
                  "wait 300\n"
                  "frmChild cmdOK click\n"
                  "wait 150\n"
                  "frmParent cmdOK click\n"),
              "");
    EXPECT_THAT(parent.log, ElementsAre("Form_Load@1000", "Timer1@1400", "cmdOK.Click@1450"));
}

// The timer never stops, so there is always another tick to come and only the idle limit can end
// the run. No action is taken, so the limit counts from the start at 1000.
TEST_F(FormTimers, DefaultIdleLimitIsOneMinute) {
    TestForm form("frmPoll");
    form.Timer1.interval = 100;
    form.Timer1.enabled = true;
    EXPECT_THAT(Run(form, ""), HasSubstr("frmPoll"));
    EXPECT_EQ(Desktop().Now(), 1000u + kDefaultIdleLimitMs);
}

TEST_F(FormTimers, TimeTakenInsideAHandlerFiresADueTimerOnceWhenTheFormWaitsAgain) {
    TestForm form;
    form.Timer1.interval = 100;
    form.Timer1.enabled = true;
    form.cmdStart.Click = [&] {
        // The clock moves while the handler is still running, so no tick can fire during the jump.
        // Those of 1100 to 1500 become a single one, after the handler has returned.
        Desktop().AdvanceClock(500);  // a long call into the simulated DOORS
        form.Log("busy");
    };
    // "wait 0" does not move the clock, yet the overdue tick is delivered before the cmdOK click.
    EXPECT_EQ(Run(form, "frmTest cmdStart click\nwait 0\nfrmTest cmdOK click\n"), "");
    EXPECT_THAT(form.log,
                ElementsAre("Form_Load@1000", "busy@1500", "Timer1@1500", "cmdOK.Click@1500"));
}

// The tick at 1100 closes the form with 900 of the wait still to go. The clock stays at 1100, and
// the script counts as played, with no error.
TEST_F(FormTimers, FormClosingDuringAWaitDropsTheRestOfIt) {
    TestForm form;
    form.Timer1.interval = 100;
    form.Timer1.enabled = true;
    form.Timer1.Tick = [&] { form.Unload(); };
    EXPECT_EQ(Run(form, "wait 1000\n"), "");
    EXPECT_EQ(Desktop().Now(), 1100u);
}

TEST_F(FormTimers, ResetSetsTheClock) {
    Desktop().Reset(5000);
    EXPECT_EQ(Desktop().TickCount(), 5000u);
    Desktop().AdvanceClock(25);
    EXPECT_EQ(Desktop().TickCount(), 5025u);
}

}  // namespace
}  // namespace torvik::headless::testing
