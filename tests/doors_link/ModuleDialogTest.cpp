// The module selection dialog: the row-by-row refresh of the list of open modules, the choice
// by list, by hand and by double-click, help, and a DOORS that goes away while it is open.
#include <gtest/gtest.h>

#include "doors/DoorsApp.h"
#include "doors/frmConnect.h"
#include "doors_link/LinkFixture.h"
#include "sim/doors/Model.h"

namespace torvik {
namespace {

// The answer is split at line feeds, pieces are trimmed of spaces only, and empty ones are
// dropped. What is left is compared with the rows by position. A selection survives as long as its
// own row keeps its text.
TEST(RefreshModuleList, FollowsTheAnswerRowByRow) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int selected;
        std::string answer;
        std::vector<std::string> rowsAfter;
        int selectedAfter;
    };
    // With A, B, C listed and B selected, the answer A, C changes row 1 from B to C, and the
    // selection goes to -1 instead of sliding to a module the user did not choose. With nothing
    // selected, a changed or added row takes the selection: A alone, answered by A, B, ends with
    // row 1 selected.
    const Case cases[] = {
        {"the first fill selects the first module", {}, -1, "/P/A\n/P/B\n", {"/P/A", "/P/B"}, 0},
        {"blank lines, blank pieces and surrounding spaces give no rows",
         {}, -1, "\n  /P/A  \n\n   \n/P/B\n\n", {"/P/A", "/P/B"}, 0},
        {"only spaces are trimmed", {}, -1, "\t/P/A \r\n", {"\t/P/A \r"}, 0},
        {"a name that only gained spaces leaves its row and the selection", {"/P/A", "/P/B"}, 1,
         " /P/A\n/P/B  \n", {"/P/A", "/P/B"}, 1},
        {"a new module is added and the selection stays", {"/P/A", "/P/B"}, 1,
         "/P/A\n/P/B\n/P/C\n", {"/P/A", "/P/B", "/P/C"}, 1},
        {"the selected module closed at the end", {"/P/A", "/P/B"}, 1, "/P/A\n", {"/P/A"}, -1},
        {"the selected module closed in the middle", {"/P/A", "/P/B", "/P/C"}, 1, "/P/A\n/P/C\n",
         {"/P/A", "/P/C"}, -1},
        {"an unselected module closed", {"/P/A", "/P/B", "/P/C"}, 0, "/P/A\n/P/C\n", {"/P/A", "/P/C"}, 0},
        {"with nothing selected a changed row is selected", {"/P/A"}, -1, "/P/A\n/P/B\n", {"/P/A", "/P/B"}, 1},
        {"every module closed", {"/P/A", "/P/B"}, 0, "", {}, -1},
        {"no line feed after the last name", {}, -1, "/P/A", {"/P/A"}, 0},
    };
    AddinContext context(platform::TheDesktop());
    for (const Case& c : cases) {
        // A new dialog for each case, never shown: only its list box is used, so no timer or DOORS
        // takes part.
        frmConnect dialog(context);
        dialog.List1.items = c.rows;
        // Set after the rows it refers to; -1 stands for no selection.
        dialog.List1.listIndex = c.selected;
        RefreshModuleList(dialog.List1, c.answer);
        EXPECT_EQ(dialog.List1.items, c.rowsAfter) << c.what;
        EXPECT_EQ(dialog.List1.listIndex, c.selectedAfter) << c.what;
    }
}

class ModuleDialogTest : public testing_link::LinkTest {
protected:
    // Two open formal modules that the dialog lists, a closed one that a test can open later, and
    // an open link module that must not be listed.
    void SetUp() override {
        LinkTest::SetUp();
        InstallDoors(R"({"modules": [
            {"path": "/Project/System", "open": true},
            {"path": "/Project/Software", "open": true},
            {"path": "/Project/Tests", "open": false},
            {"path": "/Project/Links", "type": "Link", "open": true}]})");
        WatchFormClose();
    }
    // The script is queued first because ShowIt returns only when the dialog has closed. It must
    // therefore end in an action that closes the dialog, unless the dialog ends by itself. The
    // result is the chosen path, or empty when there is none.
    std::string ShowDialog(const std::string& script) {
        Script(script);
        frmConnect dialog(Context());
        return dialog.ShowIt();
    }
};

TEST_F(ModuleDialogTest, ListsTheOpenFormalModulesAndAnswersTheChosenOne) {
    EXPECT_EQ(ShowDialog("wait 100\nfrmConnect List1 select /Project/Software\nfrmConnect cmdOK click\n"),
              "/Project/Software");
    const std::vector<headless::Event> opened = EventsOf("form-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Field("caption"), "DOORS Connection");
    EXPECT_EQ(Closed("frmConnect").listRows, (std::vector<std::string>{"/Project/System", "/Project/Software"}));
}

// Polls come every 100 ms. The change falls due at 250, so the poll at 300 is the first to see it,
// and the script selects the module right after that poll.
TEST_F(ModuleDialogTest, AModuleOpenedInDoorsAppearsAtTheNextTick) {
    ChangeDoorsAfter(250, [this] { Doors().OpenModule("/Project/Tests", true); });
    EXPECT_EQ(ShowDialog("wait 300\nfrmConnect List1 select /Project/Tests\nfrmConnect cmdOK click\n"),
              "/Project/Tests");
    EXPECT_FALSE(Desk().Failure()) << *Desk().Failure();
}

// Software is selected at 100 ms and gone from the list by 300. Enter must then do nothing: if it
// had closed the dialog, the Cancel click would still be pending.
TEST_F(ModuleDialogTest, ClosingTheSelectedModuleDisablesOK) {
    ChangeDoorsAfter(250, [this] { Doors().CloseModule("/Project/Software"); });
    EXPECT_EQ(ShowDialog("wait 100\nfrmConnect List1 select /Project/Software\n"
                         "wait 200\nfrmConnect key {ENTER}\nfrmConnect cmdCancel click\n"),
              "");
    EXPECT_EQ(Closed("frmConnect").listRows, std::vector<std::string>{"/Project/System"});
    EXPECT_FALSE(Closed("frmConnect").enabled.at("cmdOK"));
    EXPECT_EQ(Desk().PendingActions(), 0u);
}

TEST_F(ModuleDialogTest, EnterWithNoRowSelectedDoesNothing) {
    // Before the first tick nothing is listed, and OK is disabled from the start.
    EXPECT_EQ(ShowDialog("frmConnect key {ENTER}\nfrmConnect cmdCancel click\n"), "");
    EXPECT_EQ(Desk().PendingActions(), 0u) << "the dialog stayed open after Enter";
}

// The first double-click comes before any poll, when the list is empty, and is ignored. By the
// second, the first fill has selected /Project/System, so the double-click confirms it.
TEST_F(ModuleDialogTest, DoubleClickActsAsOKOnlyWithARowSelected) {
    EXPECT_EQ(ShowDialog("frmConnect List1 dblclick\nwait 100\nfrmConnect List1 dblclick\n"), "/Project/System");
    EXPECT_EQ(Desk().PendingActions(), 0u);
}

// Listed names are trimmed, typed ones are not. One space after "input" separates the word from
// its text; the other two and the trailing two belong to the path. The module does not exist in
// the simulated DOORS, and the path is accepted all the same.
TEST_F(ModuleDialogTest, AManualPathIsKeptExactlyAsTyped) {
    EXPECT_EQ(ShowDialog("frmConnect cmdManualConnect click\ninput   /Elsewhere/Not Open  \n"),
              "  /Elsewhere/Not Open  ");
    const std::vector<headless::Event> boxes = EventsOf("inputbox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Field("prompt"),
              "Enter DOORS Module Path:\r\n\r\nFor Example:\r\n/EasyStart/Requirements/System Requirements");
    EXPECT_EQ(boxes[0].Field("title"), "Manual DOORS Connection");
    EXPECT_EQ(boxes[0].Field("default"), "");
}

// Cancelling the input box and confirming it empty are treated alike. The Cancel click at the end
// is needed to close the dialog, and it is consumed only if the dialog was still open.
TEST_F(ModuleDialogTest, AnEmptyManualEntryLeavesTheDialogOpen) {
    EXPECT_EQ(ShowDialog("frmConnect cmdManualConnect click\ninput-cancel\n"
                         "frmConnect cmdManualConnect click\ninput \n"
                         "frmConnect cmdCancel click\n"),
              "");
    EXPECT_EQ(EventsOf("inputbox").size(), 2u);
    EXPECT_EQ(Desk().PendingActions(), 0u);
}

// The key and the button must lead to the same topic in the help file named by the context, and
// neither closes the dialog.
TEST_F(ModuleDialogTest, F1AndHelpOpenTopic5740) {
    Context().helpFile = "/opt/quenrow/OVDOORS.chm";
    ShowDialog("frmConnect key {F1}\nfrmConnect cmdHelp click\nfrmConnect cmdCancel click\n");
    const std::vector<headless::Event> help = EventsOf("help");
    ASSERT_EQ(help.size(), 2u);
    for (const headless::Event& event : help) {
        EXPECT_EQ(event.Field("file"), "/opt/quenrow/OVDOORS.chm");
        EXPECT_EQ(event.Field("topic"), "5740");
    }
}

// ShowIt connects to DOORS before it opens its own form, so a cancelled wait gives an empty path
// and the module dialog never appears.
TEST_F(ModuleDialogTest, NoDialogWhenTheWaitForDoorsIsCancelled) {
    InstallDoorsIn("awaitinglogin");
    EXPECT_EQ(ShowDialog("wait 100\nfrmConnectProgress cmdCancel click\n"), "");
    EXPECT_EQ(FormOpenings("frmConnect"), 0);
}

TEST_F(ModuleDialogTest, DoorsGoingAwayEndsTheDialogWithAMessage) {
    // Each poll is two calls (RunStr, Result): the second poll's RunStr finds DOORS gone.
    Doors().AddFault(::torvik::sim::doors::FaultKind::Disconnect, Doors().CallCount() + 3);
    // No script: the failing poll has to close the dialog, and the empty result is the same as for
    // a cancel.
    EXPECT_EQ(ShowDialog(""), "");
    const std::vector<headless::Event> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Field("icon"), "critical");
    EXPECT_EQ(boxes[0].Field("title"), "Quenrow");
    EXPECT_EQ(boxes[0].Field("text"),
              "Unexpected error communicating with DOORS.\r\n\r\nPlease ensure that DOORS is running with the "
              "relevant database open then try again.\r\n\r\nThe object invoked has disconnected from its clients.");
    // Only the first poll's script was run. Polling has to stop with the failure, or more messages
    // could follow the first.
    EXPECT_EQ(Doors().Runs().size(), 1u) << "no poll after the failure";
}

}  // namespace
}  // namespace torvik
