// Finding a running, logged-in DOORS: the classification of DOORS's windows, the dialog that
// waits for DOORS, and ConnectDoors.
#include <gtest/gtest.h>

#include "doors/DoorsApp.h"
#include "doors/DoorsConnection.h"
#include "doors/DoorsWinEnum.h"
#include "doors/frmConnectProgress.h"
#include "doors_link/LinkFixture.h"
#include "platform/Error.h"

namespace torvik {
namespace {

using headless::Window;

// Handle that the simulated DOORS gives its login dialog. The desktop's events carry handles as
// decimal text, so the tests compare against std::to_string of it, "4098".
constexpr platform::WindowHandle kLoginDialog = 0x1002;

class StubDoors : public platform::DoorsAutomation {
public:
    void SetResult(const std::string&) override {}
    std::string Result() override { return {}; }
    void RunStr(const std::string&) override {}
};

// The state depends on nothing but the two arguments: whether a DOORS window exists at all, and
// the masked style of the visible one. Found with style 0 means that no DOORS window is visible,
// which reads as ConfirmingPassword.
TEST(DoorsStateOf, FollowsTheMaskedStyleOfTheChosenWindow) {
    struct Case {
        bool found;
        std::uint32_t maskedStyle;
        DoorsState state;
    };
    // The second row shows that a style counts for nothing while no window was found. The last two
    // rows each lack part of the main window's 0x04CF0000: the first has no minimize and maximize
    // boxes (0x00030000), the second no 0x04000000. Styles must therefore match exactly; a near
    // miss falls back to NoDatabase.
    const Case cases[] = {
        {false, 0, DoorsState::NoDatabase},
        {false, kMainWindowStyle, DoorsState::NoDatabase},
        {true, 0, DoorsState::ConfirmingPassword},
        {true, 0x04000000u, DoorsState::Initializing},
        {true, 0x04C80000u, DoorsState::AwaitingLogin},
        {true, 0x04CF0000u, DoorsState::Ready},
        {true, 0x04CC0000u, DoorsState::NoDatabase},  // a caption and a sizing frame only
        {true, 0x00CF0000u, DoorsState::NoDatabase},  // no clip-siblings
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoorsStateOf(c.found, c.maskedStyle), c.state) << c.found << " " << std::hex << c.maskedStyle;
}

class ConnectionTest : public testing_link::LinkTest {
protected:
    std::vector<headless::Event> Foregrounds() { return EventsOf("foreground"); }
};

// Only windows of class DOORSWindow count, so the host's frame and the tray may lie anywhere in
// the list. The login's 0x94C80080 has to come out as 0x04C80000 and the main window's 0x17CF0000
// as 0x04CF0000, so the popup, visible, clip-children and maximize bits and the low 0x80 must not
// affect the result.
TEST_F(ConnectionTest, ClassifiesTheDesktopsWindowsFromTopToBottom) {
    const Window host{0x10, "OrvaneMainFrame", true, 0x17CF0000u};
    const Window startup{0x21, "DOORSWindow", true, 0x94000000u};
    const Window login{0x22, "DOORSWindow", true, 0x94C80080u};
    // Shares handle 0x23 with the visible main window below. Its style would give Ready if it were
    // visible, so the cases that use it prove that visibility is checked before style.
    const Window hiddenMain{0x23, "DOORSWindow", false, 0x07CF0000u};
    const Window main{0x23, "DOORSWindow", true, 0x17CF0000u};
    // A visible DOORS window is reported by its handle even when its style is unknown. A nonzero
    // window therefore does not mean that DOORS is usable; State() decides that.
    const Window odd{0x24, "DOORSWindow", true, 0x14CC0000u};
    const Window tray{0x30, "Shell_TrayWnd", true, 0x96000000u};
    struct Case {
        const char* what;
        std::vector<Window> windows;
        DoorsState state;
        platform::WindowHandle window;
    };
    // One after the other on the same desktop, so each case also shows that nothing of the
    // previous enumeration is left over.
    const Case cases[] = {
        {"no DOORS window", {host, tray}, DoorsState::NoDatabase, 0},
        {"start-up", {host, startup, tray}, DoorsState::Initializing, 0x21},
        {"nothing at all", {}, DoorsState::NoDatabase, 0},
        {"login above the hidden main window", {host, login, hiddenMain, tray}, DoorsState::AwaitingLogin, 0x22},
        {"only an invisible DOORS window", {host, hiddenMain, tray}, DoorsState::ConfirmingPassword, 0},
        {"main window, style bits beyond the mask", {host, main, tray}, DoorsState::Ready, 0x23},
        {"a style of no known kind", {odd}, DoorsState::NoDatabase, 0x24},
        {"the last visible one wins", {login, main}, DoorsState::Ready, 0x23},
        {"the last visible one wins, reversed", {main, login}, DoorsState::AwaitingLogin, 0x22},
        {"an invisible one after it changes nothing", {login, hiddenMain}, DoorsState::AwaitingLogin, 0x22},
    };
    for (const Case& c : cases) {
        // The lambda holds the case by reference, which is enough because the scan runs within the
        // same iteration.
        Desk().SetWindowSource([&c](std::uint32_t) { return c.windows; });
        const DoorsWindows seen = ScanDoorsWindows(Desk());
        EXPECT_EQ(seen.State(), c.state) << c.what;
        EXPECT_EQ(seen.window, c.window) << c.what;
    }
}

// With DOORS ready at the call, the connection is made at once and the waiting dialog is never
// opened.
TEST_F(ConnectionTest, ReadyDoorsGivesANewObjectWithoutADialog) {
    InstallDoors(testing_link::kReadyWorld);
    ASSERT_TRUE(ConnectDoors(Context()));
    EXPECT_TRUE(Context().DoorsApp);
    EXPECT_EQ(FormOpenings("frmConnectProgress"), 0);

    // A weak pointer, so that the test does not itself keep the first object alive. Had the second
    // call kept the old object, the pointer would not have expired.
    const std::weak_ptr<platform::DoorsAutomation> first = Context().DoorsApp;
    ASSERT_TRUE(ConnectDoors(Context()));
    EXPECT_TRUE(first.expired()) << "the first object is released, the second is another one";
    EXPECT_TRUE(Context().DoorsApp);
}

// The dialog polls every 100 ms. Each script lets one tick pass before it cancels, so the status
// text is that of the tick at 100 ms, and the login dialog is brought forward exactly once.
TEST_F(ConnectionTest, TheDialogShowsWhatDoorsIsDoing) {
    struct Case {
        const char* state;
        const char* status;
        std::size_t foregrounds;
    };
    const Case cases[] = {
        {"nodatabase", "Please open DOORS database", 0},
        {"initializing", "Doors is initializing...", 0},
        {"awaitinglogin", "Waiting for you to login to Doors", 1},
        {"confirmingpassword", "Doors confirming password...", 0},
    };
    // The form is gone once ConnectDoors returns, so its captions are captured as it closes. The
    // capture is kept by form name and each closing overwrites the last, so every case reads its
    // own.
    WatchFormClose();
    for (const Case& c : cases) {
        // Limits the counts to the current case. This is also why one form-open event is expected
        // after the loop although the dialog opened four times.
        Desk().ClearEvents();
        InstallDoorsIn(c.state);
        Script("wait 100\nfrmConnectProgress cmdCancel click\n");
        EXPECT_FALSE(ConnectDoors(Context())) << c.state;
        EXPECT_EQ(Closed("frmConnectProgress").captions.at("lblStatus"), c.status) << c.state;
        ASSERT_EQ(Foregrounds().size(), c.foregrounds) << c.state;
        if (c.foregrounds != 0) {
            EXPECT_EQ(Foregrounds()[0].Field("window"), std::to_string(kLoginDialog));
        }
    }
    const std::vector<headless::Event> opened = EventsOf("form-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Field("caption"), "Connect to Doors");
    EXPECT_EQ(Closed("frmConnectProgress").captions.at("cmdCancel"), "Cancel");
}

// No script is given: the dialog has to follow the timeline and close by itself. The times are
// those of the desktop's own clock.
TEST_F(ConnectionTest, WaitsThroughTheLoginAndClosesOnceDoorsIsReady) {
    InstallDoors(R"({"windows": [
        {"from": 0, "state": "initializing"},
        {"from": 800, "state": "awaitinglogin"},
        {"from": 3000, "state": "confirmingpassword"},
        {"from": 3400, "state": "ready"}]})");
    WatchFormClose();
    const std::uint32_t start = Desk().Now();

    ASSERT_TRUE(ConnectDoors(Context()));
    EXPECT_TRUE(Context().DoorsApp);
    EXPECT_EQ(Desk().Now() - start, 3400u) << "closes at the first tick that sees DOORS ready";
    // The tick that finds DOORS ready closes the form without writing a new status, so the text of
    // the state before it remains.
    EXPECT_EQ(Closed("frmConnectProgress").captions.at("lblStatus"), "Doors confirming password...");
    // Every tick from 800 to 2900 ms brings the login dialog to the front again.
    const std::vector<headless::Event> foregrounds = Foregrounds();
    // (2900 - 800) / 100 + 1 = 22 ticks. The tick at 3000 already sees the password being
    // confirmed and leaves the window order alone.
    EXPECT_EQ(foregrounds.size(), 22u);
    for (const headless::Event& event : foregrounds) EXPECT_EQ(event.Field("window"), std::to_string(kLoginDialog));
}

TEST_F(ConnectionTest, EveryWayOfCancellingLeavesDoorsAppEmpty) {
    InstallDoorsIn("awaitinglogin");
    for (const char* cancel : {"frmConnectProgress cmdCancel click", "frmConnectProgress key {ESC}",
                               "frmConnectProgress key {ENTER}", "frmConnectProgress close"}) {
        // An object is put in place before each attempt, so that an empty DoorsApp afterwards
        // proves that a cancelled connect drops the old one too.
        Context().DoorsApp = std::make_shared<StubDoors>();
        Script(std::string("wait 300\n") + cancel + "\n");
        EXPECT_FALSE(ConnectDoors(Context())) << cancel;
        EXPECT_FALSE(Context().DoorsApp) << cancel;
        // The cancelling action was the one that ended the dialog, and nothing is left in the
        // queue to disturb the next pass.
        EXPECT_EQ(Desk().PendingActions(), 0u) << cancel;
    }
}

TEST_F(ConnectionTest, AnUnreachableServerKeepsTheDialogWaitingWithTheReason) {
    InstallDoors(testing_link::kReadyWorld);
    // Has to follow InstallDoors, so that this registration is the one in force. The windows still
    // say ready but no object can be created: ready windows alone do not end the wait, and the
    // status label shows the creation error instead of a state.
    headless::RegisterAutomationClass("Doors.Application", {});
    WatchFormClose();
    Script("wait 200\nfrmConnectProgress cmdCancel click\n");

    EXPECT_FALSE(ConnectDoors(Context()));
    EXPECT_FALSE(Context().DoorsApp);
    EXPECT_EQ(Closed("frmConnectProgress").captions.at("lblStatus"), "Invalid class string");
}

TEST_F(ConnectionTest, AServerThatComesUpLateEndsTheWaitByItself) {
    InstallDoors(testing_link::kReadyWorld);
    int attempts = 0;
    headless::RegisterAutomationClass("Doors.Application", [&attempts]() -> std::shared_ptr<platform::DoorsAutomation> {
        // The first two attempts fail, at the call and at the 100 ms tick. The third, at 200 ms,
        // succeeds, which gives both the count of 3 and the elapsed time checked below.
        if (++attempts < 3) throw Error(0x80080005u, "Doors.Application", "Server execution failed");
        return std::make_shared<StubDoors>();
    });
    const std::uint32_t start = Desk().Now();

    ASSERT_TRUE(ConnectDoors(Context()));
    EXPECT_TRUE(Context().DoorsApp);
    EXPECT_EQ(attempts, 3) << "once at the call, then once per tick";
    EXPECT_EQ(Desk().Now() - start, 200u);
    EXPECT_EQ(FormOpenings("frmConnectProgress"), 1);
}

}  // namespace
}  // namespace torvik
