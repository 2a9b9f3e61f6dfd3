// Script 110 (the out-links of a module's objects), in the interpreter and carried out.
#include "DoorsFixture.h"

namespace torvik::sim::doors::testing {
namespace {

// The sources cover each case once. Object 1 has two good links, one of them to itself. Object 2
// points to a number that does not exist, to a deleted object and to a module that is not there.
// Objects 3 and 4 are deleted and unreadable, and their links must not be listed.
constexpr const char* kDatabase = R"({"modules": [
  {"path": "/P/Satisfies", "type": "Link"},
  {"path": "/P/Verifies", "type": "Link"},
  {"path": "/P/Tests", "prefix": "T", "open": true, "displayed": true,
   "views": [{"name": "First only", "displays": [1]}],
   "objects": [
     {"absno": 1, "links": [{"via": "/P/Verifies", "to": "/P/Reqs", "absno": 2},
                            {"via": "/P/Satisfies", "to": "/P/Tests", "absno": 1}]},
     {"absno": 2, "links": [{"via": "/P/Verifies", "to": "/P/Reqs", "absno": 9},
                            {"via": "/P/Verifies", "to": "/P/Reqs", "absno": 3},
                            {"via": "/P/Verifies", "to": "/P/Gone", "absno": 1}]},
     {"absno": 3, "deleted": true, "links": [{"via": "/P/Verifies", "to": "/P/Reqs", "absno": 2}]},
     {"absno": 4, "unreadable": true, "links": [{"via": "/P/Verifies", "to": "/P/Reqs", "absno": 2}]}
   ]},
  {"path": "/P/Reqs", "prefix": "REQ-",
   "objects": [{"absno": 2}, {"absno": 3, "deleted": true}]}
]})";

class LinkScriptTest : public DoorsTest, public ::testing::WithParamInterface<ScriptEngine> {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        Load(kDatabase);
        world.SetScriptEngine(GetParam());
    }
};

// A line holds the source's number and identifier, the link module, the target module, the
// target's number and identifier, and the state. The identifier is the prefix plus the number, as
// in REQ-2, and stays empty unless the state is ok. A deleted target reads as missing, just like
// an unknown number.
TEST_P(LinkScriptTest, ListsEachOutLinkWithItsTargetsState) {
    EXPECT_EQ(Run(110, "/P/Tests~"),
              "1\tT1\t/P/Verifies\t/P/Reqs\t2\tREQ-2\tok\n"
              "1\tT1\t/P/Satisfies\t/P/Tests\t1\tT1\tok\n"
              "2\tT2\t/P/Verifies\t/P/Reqs\t9\t\tmissing\n"
              "2\tT2\t/P/Verifies\t/P/Reqs\t3\t\tmissing\n"
              "2\tT2\t/P/Verifies\t/P/Gone\t1\t\tunreadable\n");
    // The target module was read without a window and closed again; the module stays as it was.
    EXPECT_FALSE(world.GetModule("/P/Reqs").open);
    EXPECT_TRUE(world.GetModule("/P/Tests").displayed);
    EXPECT_EQ(world.Runs().back().module, "/P/Tests");
    EXPECT_FALSE(world.Runs().back().openedHidden);
}

// The view displays object 1 alone, so the three lines of object 2 drop out. View names are
// case-sensitive, as the second call shows.
TEST_P(LinkScriptTest, AViewRestrictsTheSourcesAsTheExportDoes) {
    EXPECT_EQ(Run(110, "/P/Tests~First only"),
              "1\tT1\t/P/Verifies\t/P/Reqs\t2\tREQ-2\tok\n1\tT1\t/P/Satisfies\t/P/Tests\t1\tT1\tok\n");
    EXPECT_EQ(Run(110, "/P/Tests~first only"), "Error: View 'first only' not available.");
}

TEST_P(LinkScriptTest, AClosedModuleIsReadHiddenAndAnOpenTargetStaysOpen) {
    world.OpenModule("/P/Reqs", false);
    world.CloseModule("/P/Tests");
    // The parameter may leave out the trailing "~". The compiler may run either call first, which
    // does not matter here: both must find the module closed and leave it closed again.
    EXPECT_EQ(Run(110, "/P/Tests"), Run(110, "/P/Tests~"));
    EXPECT_TRUE(world.Runs().back().openedHidden);
    EXPECT_FALSE(world.GetModule("/P/Tests").open);
    EXPECT_TRUE(world.GetModule("/P/Reqs").open);
}

TEST_P(LinkScriptTest, AModuleWithoutLinksOrOfNoNameAnswers) {
    // Objects without links give an empty answer, not an error.
    EXPECT_EQ(Run(110, "/P/Reqs~"), "");
    EXPECT_EQ(Run(110, "/P/Nowhere~"), "Error: Module '/P/Nowhere' not found.");
}

// Both engines are held to the same literal answers, so a change to one has to be matched in the
// other.
INSTANTIATE_TEST_SUITE_P(Engines, LinkScriptTest, ::testing::Values(ScriptEngine::Interpreter, ScriptEngine::CarryOut));

TEST_F(DoorsTest, ALinkThroughAModuleThatIsNoLinkModuleIsAWorldError) {
    // "/P/A" exists but is not of type Link, so a link cannot go via it.
    EXPECT_THROW(World::FromText(R"({"modules": [{"path": "/P/A", "objects": [
        {"absno": 1, "links": [{"via": "/P/A", "to": "/P/A", "absno": 1}]}]}]})"),
                 WorldError);
    // Here "/P/L" is a link module, but the link gives no absno for its target, and the world is
    // refused too.
    EXPECT_THROW(World::FromText(R"({"modules": [{"path": "/P/A", "objects": [
        {"absno": 1, "links": [{"via": "/P/L", "to": "/P/A"}]}]}, {"path": "/P/L", "type": "Link"}]})"),
                 WorldError);
}

}  // namespace
}  // namespace torvik::sim::doors::testing
