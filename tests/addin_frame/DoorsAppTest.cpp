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
        DoorsApp = doors;
    }
    // DoorsApp is global, so it is cleared here to keep this recorder out of later tests.
    void TearDown() override { DoorsApp.reset(); }
    std::shared_ptr<RecordingDoors> doors;
};

TEST_F(DoorsAppTest, ParameterScriptAnswerInThatOrder) {
    EXPECT_EQ(RunDxl(103, "/P/M~0~~"), "C:/temp/export.xml");
    // The full list fixes the order as well as the calls: the parameter must be in Result before
    // the script runs, and the answer is read only afterwards.
    EXPECT_EQ(doors->calls, (std::vector<std::string>{"SetResult /P/M~0~~", "RunStr 103", "Result"}));
}

TEST_F(DoorsAppTest, WithoutParameterResultIsNotWritten) {
    doors->answer = "/P/A\n/P/B\n";
    // The answer comes back unchanged, with its line breaks.
    EXPECT_EQ(RunDxl(103), "/P/A\n/P/B\n");
    EXPECT_EQ(doors->calls, (std::vector<std::string>{"RunStr 103", "Result"}));
}

TEST_F(DoorsAppTest, MissingScriptFailsBeforeDoorsIsTouched) {
    EXPECT_THROW(RunDxl(105, "x"), Error);
    // Not even the parameter "x" may have been set, so the script has to be loaded before the
    // first call to DOORS.
    EXPECT_TRUE(doors->calls.empty());
}

TEST_F(DoorsAppTest, NoDoorsObjectRaisesError) {
    // Undoes what SetUp installed, leaving RunDxl without an object to call.
    DoorsApp.reset();
    try {
        RunDxl(101);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrObjectNotSet);
    }
}

TEST_F(DoorsAppTest, FailuresOfDoorsReachTheCaller) {
    // Only RunStr is replaced, so setting and reading Result still work and the error can come
    // from the script run alone.
    struct Refusing : RecordingDoors {
        void RunStr(const std::string&) override { throw Error(0x80010001u, "Doors.Application", "Call was rejected"); }
    };
    DoorsApp = std::make_shared<Refusing>();
    EXPECT_THROW(RunDxl(101), Error);
}

}  // namespace
}  // namespace torvik
