// Each of the add-in's scripts changed by one token the way a slip would change it: DOORS
// refuses or stops it, and so does the simulated DOORS, failing the automation call.
#include "DoorsFixture.h"
#include "platform/Error.h"
#include "sim/doors/DoorsApplication.h"

namespace torvik::sim::doors::testing {
namespace {

// One replacement is made in a script's real text, the result is run through the automation
// object, and the call must throw the DXL error with the expected words in its description. kSlips
// supplies the replacements and GoogleTest makes one test of each entry. The world has an open and
// a closed module so that a slip can sit on either path of a script.
constexpr const char* kDatabase = R"({"modules": [
  {"path": "/P/Open", "prefix": "O", "open": true, "displayed": true, "objects": [{"absno": 1, "text": "one"}]},
  {"path": "/P/Closed", "prefix": "C", "objects": [{"absno": 1, "text": "one"}]}]})";

struct Slip {
    int script;
    const char* parameter;
    const char* from;  // once in the script
    const char* to;
    const char* error;  // in the call's error text
};

// The line numbers are those of the scripts as loaded, so adding or removing lines in a script
// means adjusting them here. An empty replacement deletes the text.
const Slip kSlips[] = {
    {101, "", "    string answer = \"\"\n", "", "<Line:20> undeclared variable (answer): DOORS would declare it"},
    {102, "/P/Closed", "stringOf(names)", "stringof(names)", "<Line:33> undeclared variable (stringof)"},
    {103, "/P/Closed~0~~", "oleCreateAutoObject(", "oleCreateAutoObjekt(", "undeclared variable (oleCreateAutoObjekt)"},
    {103, "/P/Closed~0~~", "m = read(moduleName, false)", "m = read(moduleName)", "incorrect arguments for function (read)"},
    {103, "/P/Open~0~~", "            put(attrNames, attrId, (ad.name))", "            put(attrNames, (ad.name))",
     "incorrect arguments for function (put)"},
    {104, "/P/Open~1~", "    oleSetResult(answer)\n", "", "the script ended without setting its answer"},
    {101, "", "    oleSetResult(answer)\n", "    oleSetResult(answer)\n    oleSetResult(answer)\n",
     "<Line:24> the answer was set a second time"},
};

class ScriptFaultTest : public DoorsTest, public ::testing::WithParamInterface<Slip> {};

TEST_P(ScriptFaultTest, FailsTheCall) {
    const Slip& slip = GetParam();
    Load(kDatabase);
    std::string dxl = torvik::LoadDxl(slip.script);
    const std::size_t at = dxl.find(slip.from);
    // If a script is edited so that the text is gone or appears twice, the test stops here, since
    // it would otherwise run an unchanged script or change the wrong place.
    ASSERT_NE(at, std::string::npos) << slip.from;
    ASSERT_EQ(dxl.find(slip.from, at + 1), std::string::npos) << slip.from << " is not unique";
    dxl.replace(at, std::string(slip.from).size(), slip.to);
    // RunStr takes nothing but the script, so the parameter is handed over through the result,
    // which the script later overwrites with its answer.
    doors->SetResult(slip.parameter);
    try {
        doors->RunStr(dxl);
        // Reached only when RunStr did not throw. ADD_FAILURE records the failure without
        // throwing, so the handler below does not see it.
        ADD_FAILURE() << "the slip " << slip.to << " ran";
    } catch (const torvik::Error& error) {
        EXPECT_EQ(error.Number(), kErrorDxl);
        EXPECT_NE(error.Description().find(slip.error), std::string::npos) << error.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Slips, ScriptFaultTest, ::testing::ValuesIn(kSlips),
                         [](const auto& param) { return "Slip" + std::to_string(param.index); });

}  // namespace
}  // namespace torvik::sim::doors::testing
