// Scripts 101 (open formal modules) and 102 (views of a module).
#include "DoorsFixture.h"

namespace torvik::sim::doors::testing {
namespace {

// Scripts 101 and 102 run against a small world that SetUp loads afresh for each test, and their
// answer text is compared whole, one name to a line. Tests change the world with OpenModule and
// CloseModule, run a script, and then read the module's flags or the record in world.Runs(). The
// link and descriptive modules are open too, so their absence from the module list must come from
// their type.
constexpr const char* kDatabase = R"({"modules": [
  {"path": "/P/Open A", "open": true, "displayed": true,
   "views": [{"name": "Review"}, {"name": "review"}]},
  {"path": "/P/Closed", "views": [{"name": "Mine", "displays": []}]},
  {"path": "/P/Traces", "type": "Link", "open": true},
  {"path": "/Q/Open B", "open": true},
  {"path": "/Q/Notes", "type": "Descriptive", "open": true}
]})";

class ListScriptsTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        Load(kDatabase);
    }
};

TEST_F(ListScriptsTest, ModuleListHasOpenFormalModulesOfTheWholeDatabase) {
    EXPECT_EQ(Run(101), "/P/Open A\n/Q/Open B\n");
}

TEST_F(ListScriptsTest, ModuleListIsEmptyWhenNoFormalModuleIsOpen) {
    world.CloseModule("/P/Open A");
    world.CloseModule("/Q/Open B");
    // The answer replaces whatever the result held before.
    EXPECT_EQ(Run(101, "stale text"), "");
}

TEST_F(ListScriptsTest, ModuleListFollowsOpeningAndClosing) {
    world.OpenModule("/P/Closed", true);
    world.CloseModule("/P/Open A");
    // /P/Closed was opened last and still comes first, so the list does not follow the order of
    // opening.
    EXPECT_EQ(Run(101), "/P/Closed\n/Q/Open B\n");
}

TEST_F(ListScriptsTest, ViewListOfAnOpenModuleLeavesItOpen) {
    // The world does not define "Standard view", yet it heads the list. Names that differ in case
    // alone stay separate entries.
    EXPECT_EQ(Run(102, "/P/Open A"), "Standard view\nReview\nreview\n");
    const Module& module = world.GetModule("/P/Open A");
    EXPECT_TRUE(module.open);
    EXPECT_TRUE(module.displayed);
    EXPECT_FALSE(world.Runs().back().openedHidden);
}

TEST_F(ListScriptsTest, ViewListOpensAClosedModuleHiddenAndClosesItAgain) {
    EXPECT_EQ(Run(102, "/P/Closed"), "Standard view\nMine\n");
    EXPECT_FALSE(world.GetModule("/P/Closed").open);
    // Stops the test here if there is no record, since the lines below index the first one.
    ASSERT_EQ(world.Runs().size(), 1u);
    EXPECT_EQ(world.Runs()[0].script, 102);
    EXPECT_EQ(world.Runs()[0].module, "/P/Closed");
    EXPECT_TRUE(world.Runs()[0].openedHidden);
}

TEST_F(ListScriptsTest, ViewListOfAMissingModuleIsAnErrorText) {
    EXPECT_EQ(Run(102, "/P/Nowhere"), "Error: Module '/P/Nowhere' not found.");
    // Names match exactly, case included.
    EXPECT_EQ(Run(102, "/p/closed"), "Error: Module '/p/closed' not found.");
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
