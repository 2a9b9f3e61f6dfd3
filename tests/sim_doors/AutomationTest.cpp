// The automation object: which texts it runs, when it can be created, and faults on demand.
#include "DoorsFixture.h"
#include "platform/Error.h"
#include "sim/doors/DoorsApplication.h"

namespace torvik::sim::doors::testing {
namespace {

constexpr const char* kDatabase = R"({"modules": [{"path": "/P/A", "open": true}]})";

// The error number of the call, or 0 when it succeeded.
template <typename Call>
std::uint32_t ErrorOf(Call call) {
    try {
        call();
    } catch (const torvik::Error& error) {
        return error.Number();
    }
    return 0;
}

class AutomationTest : public DoorsTest {};

TEST_F(AutomationTest, OnlyTheAddinsOwnScriptsRun) {
    Load(kDatabase);
    for (int id = 101; id <= 104; ++id) EXPECT_EQ(RecognizeScript(torvik::LoadDxl(id)), id);
    for (const std::string& text : {std::string("oleSetResult(\"hi\")\nhalt\n"),
                                    torvik::LoadDxl(101) + " ", torvik::LoadDxl(103).substr(1)}) {
        doors->SetResult("parameter");
        try {
            doors->RunStr(text);
            ADD_FAILURE() << "ran: " << text.substr(0, 40);
        } catch (const torvik::Error& error) {
            EXPECT_EQ(error.Number(), kErrorDxl);
            EXPECT_EQ(error.Description(), "DXL script not recognised");
        }
        EXPECT_EQ(doors->Result(), "parameter");
    }
    EXPECT_TRUE(world.Runs().empty());
}

TEST_F(AutomationTest, ObjectCanBeCreatedOnlyOnceDoorsIsReady) {
    Load(R"({"windows": [{"from": 0, "state": "initializing"}, {"from": 500, "state": "ready"}]})");
    const auto create = [] { torvik::platform::CreateAutomationObject("Doors.Application"); };
    EXPECT_EQ(ErrorOf(create), kErrorServerNotReady);
    torvik::headless::Desktop().AdvanceClock(500);
    EXPECT_EQ(ErrorOf(create), 0u);
}

TEST_F(AutomationTest, FaultsStrikeAtTheirCall) {
    Load(kDatabase);
    world.AddFault(FaultKind::CallFailed, world.CallCount() + 2);
    EXPECT_EQ(ErrorOf([&] { doors->SetResult(""); }), 0u);
    EXPECT_EQ(ErrorOf([&] { doors->RunStr(torvik::LoadDxl(101)); }), kErrorCallFailed);
    // A failed call is over; the next one works.
    EXPECT_EQ(ErrorOf([&] { doors->RunStr(torvik::LoadDxl(101)); }), 0u);
    EXPECT_EQ(doors->Result(), "/P/A\n");

    world.AddFault(FaultKind::Disconnect, world.CallCount() + 1);
    EXPECT_EQ(ErrorOf([&] { doors->Result(); }), kErrorDisconnected);
    EXPECT_EQ(ErrorOf([&] { doors->SetResult(""); }), kErrorDisconnected);
    // A new object attaches to the same DOORS.
    auto again = torvik::platform::CreateAutomationObject("Doors.Application");
    EXPECT_EQ(ErrorOf([&] { again->Result(); }), 0u);
}

TEST_F(AutomationTest, FaultsFromTheWorldFileCountFromItsFirstCall) {
    Load(R"({"faults": [{"call": 3, "kind": "disconnect"}, {"call": 1, "kind": "fail"}]})");
    EXPECT_EQ(ErrorOf([&] { doors->SetResult("a"); }), kErrorCallFailed);
    EXPECT_EQ(ErrorOf([&] { doors->SetResult("a"); }), 0u);
    EXPECT_EQ(ErrorOf([&] { doors->Result(); }), kErrorDisconnected);
    EXPECT_EQ(world.CallCount(), 3u);
}

TEST_F(AutomationTest, ObjectOutlivingItsWorldIsDisconnected) {
    Load(kDatabase);
    world = World();
    EXPECT_EQ(ErrorOf([&] { doors->Result(); }), kErrorDisconnected);
    EXPECT_EQ(ErrorOf([] { torvik::platform::CreateAutomationObject("Doors.Application"); }),
              0x800401F3u);
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
