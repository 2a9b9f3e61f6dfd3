// Script 104: locating an object in its module's window.
#include "DoorsFixture.h"
#include "sim/doors/Scripts.h"

namespace torvik::sim::doors::testing {
namespace {

constexpr const char* kModule = "/P/Reqs";
constexpr const char* kDatabase = R"({"modules": [
  {"path": "/P/Reqs", "prefix": "R",
   "views": [{"name": "Some", "displays": [2]}, {"name": "Broken", "loadable": false}],
   "objects": [{"absno": 1, "heading": "A", "children": [{"absno": 2, "text": "B"}]},
               {"absno": 30, "text": "C"}]}
]})";

class LocateScriptTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        Load(kDatabase);
    }
};

TEST_F(LocateScriptTest, LocatingOpensTheModuleDisplayedAndMakesTheObjectCurrent) {
    EXPECT_EQ(Run(104, "/P/Reqs~30~~"), "");
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.displayed);
    EXPECT_EQ(module.currentObject, std::optional<std::int32_t>(30));
    ASSERT_EQ(world.Runs().size(), 1u);
    EXPECT_EQ(world.Runs()[0].parameter, "/P/Reqs~30~~");
    EXPECT_EQ(world.Runs()[0].module, kModule);
    EXPECT_EQ(world.Runs()[0].located, std::optional<std::int32_t>(30));
}

TEST_F(LocateScriptTest, ViewIsLoadedWhenGiven) {
    EXPECT_EQ(Run(104, "/P/Reqs~2~Some"), "");
    EXPECT_EQ(world.GetModule(kModule).loadedView, std::optional<std::string>("Some"));
}

TEST_F(LocateScriptTest, ModuleOpenWithoutAWindowIsOpenedAgainDisplayed) {
    world.OpenModule(kModule, false);
    world.GetModule(kModule).loadedView = "Some";
    EXPECT_EQ(Run(104, "/P/Reqs~1~"), "");
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.displayed);
    EXPECT_FALSE(module.loadedView.has_value());
}

TEST_F(LocateScriptTest, DisplayedModuleKeepsItsView) {
    world.OpenModule(kModule, true);
    world.GetModule(kModule).loadedView = "Some";
    EXPECT_EQ(Run(104, "/P/Reqs~2~"), "");
    EXPECT_EQ(world.GetModule(kModule).loadedView, std::optional<std::string>("Some"));
}

TEST_F(LocateScriptTest, ErrorTexts) {
    struct Case {
        const char* parameter;
        const char* answer;
    };
    for (const Case& c : {
             Case{"/P/Nowhere~1~", "Error: Module '/P/Nowhere' not found."},
             Case{"/P/Reqs~1~some", "Error: View 'some' not available."},
             Case{"/P/Reqs~1~Broken", "Error: View 'Broken' not available."},
             Case{"/P/Reqs~99~", "Error: Object ID '99' not found in DOORS Module."},
             Case{"/P/Reqs~x1~", "Error: Object ID 'x1' not found in DOORS Module."},
             Case{"/P/Reqs~~", "Error: Object ID '' not found in DOORS Module."},
         }) {
        EXPECT_EQ(Run(104, c.parameter), c.answer) << c.parameter;
        EXPECT_FALSE(world.Runs().back().located.has_value()) << c.parameter;
    }
}

TEST_F(LocateScriptTest, MissingObjectLeavesTheModuleOpenAndDisplayed) {
    EXPECT_EQ(Run(104, "/P/Reqs~99~"), "Error: Object ID '99' not found in DOORS Module.");
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.open);
    EXPECT_TRUE(module.displayed);
}

TEST(SplitParameterTest, FieldsAreTheRunsBetweenTildes) {
    using Fields = std::array<std::string, 3>;
    struct Case {
        const char* parameter;
        Fields fields;
    };
    for (const Case& c : {Case{"m~0~v", {"m", "0", "v"}}, Case{"m~0~~", {"m", "0", ""}},
                          Case{"m~0~", {"m", "0", ""}}, Case{"m", {"m", "", ""}},
                          Case{"~1~v", {"", "1", "v"}}, Case{"m~1~v~w", {"m", "1", "v"}},
                          Case{"", {"", "", ""}}}) {
        EXPECT_EQ(SplitParameter(c.parameter), c.fields) << c.parameter;
    }
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
