// The simulated DOORS on Windows: "Doors.Application" created through COM by its ProgID and
// called by name, refused while DOORS is not ready, gone with its server; and DOORS's windows as
// real top-level windows whose class, visibility and style follow the timeline.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/Resources.h"
#include "sim/doors/DoorsApplication.h"
#include "sim/doors/World.h"
#include "sim/doors/win32/DoorsServer.h"
#include "sim/doors/win32/DoorsWindowSet.h"
#include "tests/sim_win32/DispatchCall.h"

namespace torvik::sim::doors::win32 {
namespace {

using sim::win32::testing::Invoke;
using sim::win32::testing::kCall;
using sim::win32::testing::Outcome;
using sim::win32::testing::Value;

// Each test starts a World from a JSON timeline on a clock that is the plain field nowMs_, then
// puts a DoorsServer over it whose factory asks that World for a new automation object. Assigning
// nowMs_ is how a test moves from one state to the next, with no real waiting. COM calls go
// through Create and Invoke; window tests add a DoorsWindowSet that reads the same World's state
// and compare it with what EnumWindows finds.
constexpr const char* kStartingWorld = R"({"windows": [
    {"from": 0, "state": "initializing"}, {"from": 100, "state": "awaitinglogin"},
    {"from": 200, "state": "confirmingpassword"}, {"from": 300, "state": "ready"}]})";

class DoorsServerTest : public ::testing::Test {
protected:
    // The World is started before the server exists, so a creation request finds a clock to ask.
    // The clock lambda reads nowMs_ at each call, which lets a later assignment take effect
    // without a restart.
    void Start(const std::string& json) {
        world_ = World::FromText(json);
        world_.Start([this] { return nowMs_; },
                     [] { return std::filesystem::temp_directory_path().string() + "\\"; });
        server_.emplace([this] { return world_.NewAutomationObject(); });
    }
    void TearDown() override { server_.reset(); }

    // A ProgID that does not resolve and a creation that is refused both come back as the HRESULT;
    // in the first case `object` is left as it was.
    HRESULT Create(IDispatch** object) {
        CLSID clsid{};
        const HRESULT found = CLSIDFromProgID(L"Doors.Application", &clsid);
        if (FAILED(found)) return found;
        return CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(object));
    }

    // The server's factory uses world_, so server_ is declared last and is destroyed first.
    std::uint32_t nowMs_ = 0;
    World world_;
    std::optional<DoorsServer> server_;
};

TEST_F(DoorsServerTest, ReadyDoorsServesItsObjectByProgIdAndRunsTheScripts) {
    Start("{}");
    IDispatch* doors = nullptr;
    ASSERT_EQ(Create(&doors), S_OK);

    Outcome put;
    // Written as "result" and read back as "Result": the lookup of names must not depend on letter
    // case.
    Invoke(*doors, "result", DISPATCH_PROPERTYPUT, {Value(std::string("param"))}, put);
    EXPECT_EQ(put.code, S_OK);
    Outcome read;
    Invoke(*doors, "Result", kCall, {}, read);
    EXPECT_EQ(read.result.Text(), "param");

    Outcome listed;
    Invoke(*doors, "RunStr", DISPATCH_METHOD, {Value(torvik::LoadDxl(101))}, listed);
    EXPECT_EQ(listed.code, S_OK);
    EXPECT_EQ(world_.Runs().size(), 1u);

    // A text that is not one of the expected scripts comes back as an exception whose scode
    // carries the DOORS error number.
    Outcome refused;
    Invoke(*doors, "RunStr", DISPATCH_METHOD, {Value(std::string("print 1"))}, refused);
    EXPECT_EQ(refused.code, DISP_E_EXCEPTION);
    EXPECT_EQ(static_cast<std::uint32_t>(refused.exception.scode), kErrorDxl);
    doors->Release();
}

TEST_F(DoorsServerTest, CreationFailsUntilDoorsIsReadyAndAfterItsServerHasGone) {
    Start(kStartingWorld);
    IDispatch* doors = nullptr;
    EXPECT_EQ(static_cast<std::uint32_t>(Create(&doors)), kErrorServerNotReady);
    // Only the clock moves; the same server that refused at 0 ms must now serve.
    nowMs_ = 300;
    ASSERT_EQ(Create(&doors), S_OK);
    doors->Release();

    server_.reset();
    CLSID clsid{};
    EXPECT_FALSE(SUCCEEDED(CLSIDFromProgID(L"Doors.Application", &clsid)));
}

struct SeenWindow {
    bool visible;
    std::uint32_t maskedStyle;
};

// `found` carries the caller's vector through EnumWindows. The mask drops WS_VISIBLE (0x10000000),
// so 0x14CF0000 is kept as 0x04CF0000 and visibility is held apart. TRUE keeps the enumeration
// going to the last window.
BOOL CALLBACK CollectDoorsWindow(HWND window, LPARAM found) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"DOORSWindow")
        reinterpret_cast<std::vector<SeenWindow>*>(found)->push_back(
            {IsWindowVisible(window) != FALSE,
             static_cast<std::uint32_t>(GetWindowLongPtrW(window, GWL_STYLE)) & 0x04FF0000u});
    return TRUE;
}

// DOORS's windows among all top-level windows, as the add-in's classification lists them.
std::vector<SeenWindow> DoorsWindowsOnScreen() {
    std::vector<SeenWindow> seen;
    EnumWindows(CollectDoorsWindow, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

// The first visible window decides; nullopt means that DOORS shows none.
std::optional<std::uint32_t> VisibleStyle(const std::vector<SeenWindow>& windows) {
    for (const SeenWindow& window : windows)
        if (window.visible) return window.maskedStyle;
    return std::nullopt;
}

TEST_F(DoorsServerTest, RealWindowsFollowTheTimelineWithEachStatesStyle) {
    Start(kStartingWorld);
    DoorsWindowSet windows([this] { return world_.StateNow(); }, 10);
    // At 200 ms no style is expected although one window is still counted below: it exists but is
    // hidden. At 100 ms there are two windows.
    const std::map<std::uint32_t, std::optional<std::uint32_t>> expected = {
        {0, 0x04000000u}, {100, 0x04C80000u}, {200, std::nullopt}, {300, 0x04CF0000u}};
    for (const auto& [ms, style] : expected) {
        nowMs_ = ms;
        windows.Update();
        const std::vector<SeenWindow> seen = DoorsWindowsOnScreen();
        EXPECT_EQ(VisibleStyle(seen), style) << "at " << ms << " ms";
        EXPECT_EQ(seen.size(), ms == 100 ? 2u : 1u) << "at " << ms << " ms";
    }
}

TEST_F(DoorsServerTest, WindowsMoveOnWhileAnyMessageLoopRuns) {
    Start(kStartingWorld);
    DoorsWindowSet windows([this] { return world_.StateNow(); }, 10);
    nowMs_ = 300;
    const DWORD until = GetTickCount() + 2000;
    // Update is not called here, so dispatching messages must be enough to move the windows on.
    // The deadline of 2000 ms ends the wait, and the check after the loop tells success from a
    // timeout.
    while (VisibleStyle(DoorsWindowsOnScreen()) != 0x04CF0000u && GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
    EXPECT_EQ(VisibleStyle(DoorsWindowsOnScreen()), 0x04CF0000u);
}

}  // namespace
}  // namespace torvik::sim::doors::win32
