// The automation object: which texts it runs, when it can be created, and faults on demand.
#include "DoorsFixture.h"
#include "platform/Error.h"
#include "sim/doors/DoorsApplication.h"

namespace torvik::sim::doors::testing {
namespace {

// Drives one automation object through RunStr, SetResult and Result and checks the answers, the
// error numbers and texts, and what the world records of the runs. The tests put a world in place
// with Load, which also creates the object if DOORS is ready at that moment. Load replaces the
// whole world, so engine settings and added faults have to come after it. Faults are placed by
// call number, so adding or removing a call on the object shifts the call that they strike.
constexpr const char* kDatabase = R"({"modules": [{"path": "/P/A", "open": true}]})";

// The error number of the call, or 0 when it succeeded.
template <typename Call>
std::uint32_t ErrorOf(Call call) {
    // Just torvik::Error is turned into a number; any other exception passes through and fails the
    // test.
    try {
        call();
    } catch (const torvik::Error& error) {
        return error.Number();
    }
    return 0;
}

class AutomationTest : public DoorsTest {};

TEST_F(AutomationTest, RunStrRunsWhateverTextArrives) {
    Load(kDatabase);
    // Each resource text has to be recognised as its own number, since the carry-out engine
    // depends on knowing which script it was given.
    for (int id = 101; id <= 104; ++id) EXPECT_EQ(RecognizeScript(torvik::LoadDxl(id)), id);
    doors->SetResult("parameter");
    doors->RunStr("string p = oleGetResult()\noleSetResult(p \" seen\")\nhalt\n");
    EXPECT_EQ(doors->Result(), "parameter seen");
    // The added blank makes the text differ from the resource, yet it is run and gives the answer
    // of script 101.
    doors->RunStr(torvik::LoadDxl(101) + " ");
    EXPECT_EQ(doors->Result(), "/P/A\n");
    ASSERT_EQ(world.Runs().size(), 2u);
    // Script number 0 marks a run whose text was none of the known scripts.
    EXPECT_EQ(world.Runs()[0].script, 0);
    EXPECT_EQ(world.Runs()[1].answer, "/P/A\n");
}

TEST_F(AutomationTest, AFailedScriptFailsTheCallWithDoorsErrorText) {
    Load(kDatabase);
    struct Case {
        std::string dxl;
        std::string description;
    };
    const std::vector<Case> cases = {
        {torvik::LoadDxl(103).substr(1),
         "-E- DXL: <Line:1> syntax error: '/' not understood (column 1)\n-I- DXL: all done with 1 error and 0 warnings"},
        {"void f(Module m) {\n    oleSetResult(fullName(m))\n}\nModule m = null\nf(m)\n",
         "-R-E- DXL: <Line:2> null Module parameter was passed into argument position 1 of (fullName)\n"
         "Backtrace:\n\t<Line:5>\n-I- DXL: execution halted"},
        {"int n = 0\n", "-E- DXL: the script ended without setting its answer (oleSetResult)"},
    };
    for (const Case& c : cases) {
        // The parameter is set again for each case, so the check after the catch can tell that
        // Result still holds it.
        doors->SetResult("parameter");
        try {
            doors->RunStr(c.dxl);
            ADD_FAILURE() << "ran: " << c.dxl.substr(0, 40);
        } catch (const torvik::Error& error) {
            EXPECT_EQ(error.Number(), kErrorDxl);
            EXPECT_EQ(error.Source(), "Doors.Application");
            EXPECT_EQ(error.Description(), c.description);
        }
        EXPECT_EQ(doors->Result(), "parameter") << "nothing of a refused script ran";
    }
    // Failed scripts leave no entry in Runs.
    EXPECT_TRUE(world.Runs().empty());
}

// An attribute reference is resolved from its name once; the texts it gives are the object's,
// fixed attributes and the module's alike, and a name the module lacks is an error.
TEST_F(AutomationTest, AttributesAreReadByTheirNames) {
    Load(R"({"modules": [{"path": "/P/A", "prefix": "R", "open": true,
        "attributes": [{"name": "Priority"}, {"name": "Risk"}],
        "objects": [{"absno": 1, "heading": "Top", "children": [
            {"absno": 7, "text": "Body", "values": {"Priority": "High"}}]}]}]})");
    // One entry per object, with six fields ending in ";". Object 1 has a heading and no values,
    // so everything between "R1" and "true" is empty; object 7 gives "R7,Body,High,,R1,true;" with
    // Risk empty and its parent last. "Prior" "ity" is joined while the script runs, so an
    // attribute name need not be a literal.
    const std::string read =
        "Module m = module(item(\"/P/A\"))\nObject o = null\nstring answer = \"\"\n"
        "for o in entire(m) do {\n"
        "    answer = answer (o.\"Object Identifier\") \",\" (o.\"Object Text\") \",\" (o.(\"Prior\" \"ity\")) \",\" "
        "(o.\"Risk\") \",\" (o.\"Object Parent\") \",\" (canRead(o.\"Priority\")) \";\"\n"
        "}\n";
    doors->RunStr(read + "oleSetResult(answer)\n");
    EXPECT_EQ(doors->Result(), "R1,,,,,true;R7,Body,High,,R1,true;");
    try {
        doors->RunStr(read + "answer = (o.\"Colour\") \"\"\noleSetResult(answer)\n");
        ADD_FAILURE() << "read an attribute the module does not have";
    } catch (const torvik::Error& error) {
        // The name is searched for inside the description, so the text around it is left open.
        EXPECT_NE(error.Description().find("unknown attribute (Colour)"), std::string::npos) << error.Description();
    }
}

TEST_F(AutomationTest, TheCarryOutEngineRunsOnlyTheAddinsOwnScripts) {
    Load(kDatabase);
    // This has to follow Load, which puts a new world with its own engine setting in place.
    world.SetScriptEngine(ScriptEngine::CarryOut);
    EXPECT_EQ(Run(101), "/P/A\n");
    doors->SetResult("parameter");
    try {
        doors->RunStr("oleSetResult(\"hi\")\nhalt\n");
        ADD_FAILURE() << "ran a text that is not one of the four scripts";
    } catch (const torvik::Error& error) {
        EXPECT_EQ(error.Description(), "DXL script not recognised");
    }
    EXPECT_EQ(doors->Result(), "parameter");
}

TEST_F(AutomationTest, ObjectCanBeCreatedOnlyOnceDoorsIsReady) {
    // DOORS is still initializing at time 0, so Load leaves doors null and the test creates the
    // object itself.
    Load(R"({"windows": [{"from": 0, "state": "initializing"}, {"from": 500, "state": "ready"}]})");
    const auto create = [] { torvik::platform::CreateAutomationObject("Doors.Application"); };
    EXPECT_EQ(ErrorOf(create), kErrorServerNotReady);
    torvik::headless::Desktop().AdvanceClock(500);
    EXPECT_EQ(ErrorOf(create), 0u);
}

TEST_F(AutomationTest, FaultsStrikeAtTheirCall) {
    Load(kDatabase);
    // Counted from the calls made so far: SetResult is the first and passes, RunStr is the second
    // and fails.
    world.AddFault(FaultKind::CallFailed, world.CallCount() + 2);
    EXPECT_EQ(ErrorOf([&] { doors->SetResult(""); }), 0u);
    EXPECT_EQ(ErrorOf([&] { doors->RunStr(torvik::LoadDxl(101)); }), kErrorCallFailed);
    // A failed call is over; the next one works.
    EXPECT_EQ(ErrorOf([&] { doors->RunStr(torvik::LoadDxl(101)); }), 0u);
    EXPECT_EQ(doors->Result(), "/P/A\n");

    world.AddFault(FaultKind::Disconnect, world.CallCount() + 1);
    EXPECT_EQ(ErrorOf([&] { doors->Result(); }), kErrorDisconnected);
    // Unlike a failed call, a disconnect lasts: one fault makes this later call fail too.
    EXPECT_EQ(ErrorOf([&] { doors->SetResult(""); }), kErrorDisconnected);
    // A new object attaches to the same DOORS.
    auto again = torvik::platform::CreateAutomationObject("Doors.Application");
    EXPECT_EQ(ErrorOf([&] { again->Result(); }), 0u);
}

TEST_F(AutomationTest, FaultsFromTheWorldFileCountFromItsFirstCall) {
    // The faults are listed out of order on purpose of the check: call 1 fails, call 2 passes and
    // call 3 disconnects. Creating the object in Load uses up no call number.
    Load(R"({"faults": [{"call": 3, "kind": "disconnect"}, {"call": 1, "kind": "fail"}]})");
    EXPECT_EQ(ErrorOf([&] { doors->SetResult("a"); }), kErrorCallFailed);
    EXPECT_EQ(ErrorOf([&] { doors->SetResult("a"); }), 0u);
    EXPECT_EQ(ErrorOf([&] { doors->Result(); }), kErrorDisconnected);
    // The calls that failed are counted as well.
    EXPECT_EQ(world.CallCount(), 3u);
}

TEST_F(AutomationTest, ObjectOutlivingItsWorldIsDisconnected) {
    Load(kDatabase);
    // The old world is destroyed while doors still points to its object, which must report an
    // error and not reach into the lost world.
    world = World();
    EXPECT_EQ(ErrorOf([&] { doors->Result(); }), kErrorDisconnected);
    EXPECT_EQ(ErrorOf([] { torvik::platform::CreateAutomationObject("Doors.Application"); }),
              0x800401F3u);
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
