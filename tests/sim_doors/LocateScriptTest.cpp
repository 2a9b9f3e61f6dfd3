// Script 104: locating an object in its module's window.
#include "DoorsFixture.h"
#include "sim/doors/Scripts.h"

namespace torvik::sim::doors::testing {
namespace {

// Script 104 takes one parameter of the form module~object~view, opens the module displayed, loads
// the view if one is given and makes the object current. An empty answer means success, and a
// failure comes back as a text starting with "Error:". The fixture tests check what a run leaves
// in the module and in world.Runs(). The plain tests at the end call SplitParameter directly and
// need no world.
constexpr const char* kModule = "/P/Reqs";
// "Broken" exists but cannot be loaded, which is a different case from a view that is not defined.
// The object numbers have a gap, so 30 cannot be mistaken for a position in the list.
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
    // The run keeps the parameter as it was passed, tildes included, while the module field holds
    // the first part alone.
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
    // Set directly so that its loss can be seen: opening the module again displayed starts without
    // a view.
    world.GetModule(kModule).loadedView = "Some";
    EXPECT_EQ(Run(104, "/P/Reqs~1~"), "");
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.displayed);
    EXPECT_FALSE(module.loadedView.has_value());
}

TEST_F(LocateScriptTest, DisplayedModuleKeepsItsView) {
    world.OpenModule(kModule, true);
    world.GetModule(kModule).loadedView = "Some";
    // The view field is empty and the module already has a window, so there is no reopening and
    // the loaded view survives.
    EXPECT_EQ(Run(104, "/P/Reqs~2~"), "");
    EXPECT_EQ(world.GetModule(kModule).loadedView, std::optional<std::string>("Some"));
}

TEST_F(LocateScriptTest, ErrorTexts) {
    struct Case {
        const char* parameter;
        const char* answer;
    };
    // View names match by case, so "some" does not find "Some". An object field that is no number,
    // or is empty, gets the same text as a number that does not exist, with the field quoted as
    // given.
    for (const Case& c : {
             Case{"/P/Nowhere~1~", "Error: Module '/P/Nowhere' not found."},
             Case{"/P/Reqs~1~some", "Error: View 'some' not available."},
             Case{"/P/Reqs~1~Broken", "Error: View 'Broken' not available."},
             Case{"/P/Reqs~99~", "Error: Object ID '99' not found in DOORS Module."},
             Case{"/P/Reqs~x1~", "Error: Object ID 'x1' not found in DOORS Module."},
             Case{"/P/Reqs~~", "Error: Object ID '' not found in DOORS Module."},
         }) {
        // The cases share one world, so what one leaves behind reaches the next. The parameter is
        // printed on failure to tell them apart.
        EXPECT_EQ(Run(104, c.parameter), c.answer) << c.parameter;
        EXPECT_FALSE(world.Runs().back().located.has_value()) << c.parameter;
    }
}

TEST_F(LocateScriptTest, MissingObjectLeavesTheModuleOpenAndDisplayed) {
    // The module is opened before the object is looked up, and a failed lookup does not undo that.
    EXPECT_EQ(Run(104, "/P/Reqs~99~"), "Error: Object ID '99' not found in DOORS Module.");
    const Module& module = world.GetModule(kModule);
    EXPECT_TRUE(module.open);
    EXPECT_TRUE(module.displayed);
}

// A parameter and its first three fields.
struct SplitCase {
    const char* parameter;
    // The size is fixed at three: fields that are not present are empty strings, and what follows
    // a third tilde is dropped, as the "w" in "m~1~v~w".
    std::array<std::string, 3> fields;
};

TEST(SplitParameterTest, FieldsAreTheRunsBetweenTildes) {
    for (const SplitCase& c : {SplitCase{"m~0~v", {"m", "0", "v"}}, SplitCase{"m~0~~", {"m", "0", ""}},
                               SplitCase{"m~0~", {"m", "0", ""}}, SplitCase{"m", {"m", "", ""}},
                               SplitCase{"~1~v", {"", "1", "v"}}, SplitCase{"m~1~v~w", {"m", "1", "v"}},
                               SplitCase{"", {"", "", ""}}}) {
        EXPECT_EQ(SplitParameter(c.parameter), c.fields) << c.parameter;
    }
}

// As the scripts read it: a backslash is dropped and the character after it kept as text, so an
// escaped "~" ends no field; line breaks and quotes are text like any other.
TEST(SplitParameterTest, BackslashTakesTheNextCharacterAsText) {
    for (const SplitCase& c : {SplitCase{"a\\~b~0~v", {"a~b", "0", "v"}}, SplitCase{"a\\\\~0~v", {"a\\", "0", "v"}},
                               SplitCase{"a\\\\\\~b~1~", {"a\\~b", "1", ""}},
                               SplitCase{"m~0~v\\~w~x", {"m", "0", "v~w"}}, SplitCase{"\\~\\~~0", {"~~", "0", ""}},
                               SplitCase{"\\n~\\x", {"n", "x", ""}}, SplitCase{"m\\", {"m", "", ""}},
                               SplitCase{"l\r\nf~0~\"; halt; //", {"l\r\nf", "0", "\"; halt; //"}}}) {
        EXPECT_EQ(SplitParameter(c.parameter), c.fields) << c.parameter;
    }
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
