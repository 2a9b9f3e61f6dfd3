// One exchange with DOORS: the parameter into Result, the script run, the answer out of Result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "common/Resources.h"
#include "doors/DoorsApp.h"
#include "platform/Error.h"

namespace torvik {
namespace {

// Records every call; the script's answer replaces Result when the script runs.
class RecordingDoors : public platform::DoorsAutomation {
public:
    void SetResult(const std::string& text) override {
        calls.push_back("SetResult " + text);
        result = text;
    }
    std::string Result() override {
        calls.push_back("Result");
        return result;
    }
    void RunStr(const std::string& dxl) override {
        // Logs the script's number in place of its text, which keeps the expected call lists
        // short.
        calls.push_back(dxl == LoadDxl(103) ? "RunStr 103" : "RunStr other");
        result = answer;
    }
    std::vector<std::string> calls;
    std::string result;
    std::string answer = "C:/temp/export.xml";
};

class DoorsAppTest : public testing::Test {
protected:
    void SetUp() override {
        doors = std::make_shared<RecordingDoors>();
        context.DoorsApp = doors;
    }
    AddinContext context{platform::TheDesktop()};
    std::shared_ptr<RecordingDoors> doors;
};

TEST_F(DoorsAppTest, ParameterScriptAnswerInThatOrder) {
    EXPECT_EQ(RunDxl(context, 103, "/P/M~0~~"), "C:/temp/export.xml");
    EXPECT_EQ(doors->calls, (std::vector<std::string>{"SetResult /P/M~0~~", "RunStr 103", "Result"}));
}

TEST_F(DoorsAppTest, WithoutParameterResultIsNotWritten) {
    doors->answer = "/P/A\n/P/B\n";
    EXPECT_EQ(RunDxl(context, 103), "/P/A\n/P/B\n");
    EXPECT_EQ(doors->calls, (std::vector<std::string>{"RunStr 103", "Result"}));
}

TEST_F(DoorsAppTest, MissingScriptFailsBeforeDoorsIsTouched) {
    EXPECT_THROW(RunDxl(context, 105, "x"), Error);
    EXPECT_TRUE(doors->calls.empty());
}

TEST_F(DoorsAppTest, NoDoorsObjectRaisesError) {
    context.DoorsApp.reset();
    try {
        RunDxl(context, 101);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrObjectNotSet);
    }
}

TEST_F(DoorsAppTest, FailuresOfDoorsReachTheCaller) {
    struct Refusing : RecordingDoors {
        void RunStr(const std::string&) override { throw Error(0x80010001u, "Doors.Application", "Call was rejected"); }
    };
    context.DoorsApp = std::make_shared<Refusing>();
    EXPECT_THROW(RunDxl(context, 101), Error);
}

// The host's OV_Disconnect can arrive while DOORS runs a script (a call to DOORS lets window
// messages run); the DOORS object lives on until the exchange ends, which the disconnect ends
// with the add-in's error, whether the script then succeeds or fails.
TEST_F(DoorsAppTest, DisconnectWhileAScriptRunsEndsTheExchangeWithTheAddinsError) {
    struct Disconnecting : RecordingDoors {
        explicit Disconnecting(AddinContext& addinContext) : context(addinContext) {}
        AddinContext& context;
        bool fails = false;
        void RunStr(const std::string& dxl) override {
            context.DoorsApp.reset();  // the last hold on this object but the exchange's
            RecordingDoors::RunStr(dxl);
            if (fails) throw Error(kErrDoorsDisconnected, "Doors.Application", "The object invoked has disconnected");
        }
    };
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the script fails" : "the script succeeds");
        auto disconnecting = std::make_shared<Disconnecting>(context);
        disconnecting->fails = fails;
        context.DoorsApp = std::move(disconnecting);
        try {
            RunDxl(context, 103, "/P/M~0~~");
            FAIL() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), fails ? kErrDoorsDisconnected : kErrObjectNotSet);
        }
        EXPECT_FALSE(context.DoorsApp);
    }
}

}  // namespace
}  // namespace torvik
