// DOORS's windows over time, as the desktop lists them to the add-in.
#include "DoorsFixture.h"
#include "sim/doors/DoorsWindows.h"

namespace torvik::sim::doors::testing {
namespace {

// The simulated DOORS windows are looked at through the headless desktop, by class name,
// visibility and style. LookAtDesktop gathers these into a Seen, and the tests compare it with
// what a world's "windows" timeline should show. Time moves only when a test calls AdvanceClock,
// so the states can be checked to the millisecond.
constexpr std::uint32_t kMask = 0x04FF0000u;

struct Seen {
    bool found = false;  // a DOORSWindow exists
    int visible = 0;     // how many of them are visible
    std::uint32_t maskedStyle = 0;  // of the last visible one
    bool bitsOutsideMask = false;   // its raw style has bits the mask removes
};

Seen LookAtDesktop() {
    auto& desktop = torvik::headless::Desktop();
    Seen seen;
    desktop.EnumTopLevelWindows([&](torvik::platform::WindowHandle window) {
        // Returning true goes on to the next window, so one of another class does not end the
        // search.
        if (desktop.WindowClassName(window) != kDoorsWindowClass) return true;
        seen.found = true;
        if (desktop.IsWindowVisible(window)) {
            ++seen.visible;
            // A later visible window overwrites this, so the value speaks for the whole desktop
            // only while visible is at most 1, as in the cases below.
            seen.maskedStyle = desktop.WindowStyle(window) & kMask;
            seen.bitsOutsideMask = (desktop.WindowStyle(window) & ~kMask) != 0;
        }
        return true;
    });
    return seen;
}

class WindowsTest : public DoorsTest {};

TEST_F(WindowsTest, EachStateShowsItsWindowsAmongOthers) {
    struct Case {
        const char* state;
        bool found;
        int visible;
        std::uint32_t maskedStyle;
    };
    // While a password is confirmed the window exists but is hidden, so it is found with no
    // visible one and the style stays 0.
    for (const Case& c : {Case{"nodatabase", false, 0, 0}, Case{"initializing", true, 1, 0x04000000u},
                          Case{"awaitinglogin", true, 1, 0x04C80000u},
                          Case{"confirmingpassword", true, 0, 0}, Case{"ready", true, 1, 0x04CF0000u}}) {
        // Makes a timeline of a single state from time 0, for example {"windows": [{"from": 0,
        // "state": "ready"}]}.
        Load(std::string(R"({"windows": [{"from": 0, "state": ")") + c.state + "\"}]}");
        const Seen seen = LookAtDesktop();
        EXPECT_EQ(seen.found, c.found) << c.state;
        EXPECT_EQ(seen.visible, c.visible) << c.state;
        EXPECT_EQ(seen.maskedStyle, c.maskedStyle) << c.state;
        // A visible window must carry style bits that the mask removes, so a comparison that
        // forgets the mask would fail.
        EXPECT_EQ(seen.bitsOutsideMask, c.visible > 0) << c.state;
        std::size_t others = 0;
        // Adds 1 for a window of another class and 0 for a DOORS window.
        for (const auto& window : world.WindowsNow()) others += window.className != kDoorsWindowClass;
        EXPECT_EQ(others, 3u) << c.state;
    }
}

TEST_F(WindowsTest, TimelineFollowsTheDesktopClockFromInstallation) {
    torvik::headless::Desktop().AdvanceClock(700);  // the clock does not start at 0
    Load(R"({"windows": [{"from": 100, "state": "initializing"}, {"from": 1500, "state": "awaitinglogin"},
                         {"from": 4000, "state": "confirmingpassword"}, {"from": 4600, "state": "ready"}]})");
    // The times must ascend, because the loop moves the clock forward by the difference. The pairs
    // around 1500 show that a state begins exactly at its "from" time, and the first shows that
    // nothing is there before the earliest entry.
    const std::vector<std::pair<std::uint32_t, WindowState>> steps = {
        {0, WindowState::NoDatabase},       {100, WindowState::Initializing},
        {1499, WindowState::Initializing},  {1500, WindowState::AwaitingLogin},
        {4000, WindowState::ConfirmingPassword}, {4600, WindowState::Ready},
        {100000, WindowState::Ready}};
    for (const auto& [at, state] : steps) {
        // From 1499 to 1500, for example, the clock advances by 1.
        torvik::headless::Desktop().AdvanceClock(at - world.ElapsedMs());
        EXPECT_EQ(world.ElapsedMs(), at);
        EXPECT_EQ(world.StateNow(), state) << at;
    }
}

TEST_F(WindowsTest, WorldWithoutATimelineIsReadyAndAnEmptyOneNeverShowsDoors) {
    Load("{}");
    EXPECT_EQ(LookAtDesktop().maskedStyle, 0x04CF0000u);
    Load(R"({"windows": []})");
    EXPECT_FALSE(LookAtDesktop().found);
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
