// The progress window on its own: its settings, its list and the grouping of change lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_frame/FrameFixture.h"
#include "import/frmImport.h"
#include "platform/Forms.h"

namespace torvik::testing_import {
namespace {

using ProgressWindowTest = testing_frame::FrameTest;

// Builds frmImport windows straight from the fixture's Context, with no import behind them, and
// compares their public members with literal values. The plain tests look at a window after
// construction, after Form_Load, after two requests for help and after Progress. The parameterized
// test replays the steps of a GroupingCase through Progress and ProgressModify, then checks the
// list, GroupLine and the selection together. GroupLine and the list carry over from one call to
// the next, so each test or case starts with a new window.
TEST_F(ProgressWindowTest, ControlsStartWithTheirDesignSettings) {
    frmImport window(Context());
    std::vector<std::string> names;
    for (const platform::Control* control : window.Controls()) names.push_back(control->Name());
    // Comparing whole vectors fixes the order of the controls as well as their names, so adding or
    // reordering one fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Label1", "List1", "cmdClose", "cmdHelp", "Timer1"}));

    struct Box {
        // A reference, so the checks read the window's own control, which must outlive the Box.
        const platform::Control& control;
        std::int32_t left, top, width, height;
    };
    for (const Box& box : {Box{window.Label1, 120, 120, 2175, 255}, Box{window.List1, 120, 360, 7815, 2010},
                           Box{window.cmdClose, 5400, 2520, 1095, 375}, Box{window.cmdHelp, 6840, 2520, 1095, 375}}) {
        SCOPED_TRACE(box.control.Name());
        EXPECT_EQ(box.control.left, box.left);
        EXPECT_EQ(box.control.top, box.top);
        EXPECT_EQ(box.control.width, box.width);
        EXPECT_EQ(box.control.height, box.height);
    }
    EXPECT_EQ(frmImport::kClientWidth, 8085);
    EXPECT_EQ(frmImport::kClientHeight, 3045);
    EXPECT_FALSE(window.cmdClose.enabled);
    EXPECT_TRUE(window.cmdClose.isDefault);
    EXPECT_TRUE(window.cmdClose.isCancel);
    EXPECT_FALSE(window.Timer1.enabled);
    EXPECT_EQ(window.Timer1.interval, 100);
    // No group exists yet. Zero could not say this, because it is the index of a heading on the
    // first line.
    EXPECT_EQ(window.GroupLine, -1);
}

TEST_F(ProgressWindowTest, LoadingSetsCaptionsHelpTopicAndStartsTheTimer) {
    for (const auto& [direction, title] : {std::pair{0, "Import Progress"}, std::pair{1, "Export Progress"}}) {
        frmImport window(Context());
        // Direction has to be set before Form_Load, after which the title is expected to match it.
        window.Direction = direction;
        window.Form_Load();
        EXPECT_EQ(window.caption, title);
        EXPECT_EQ(window.Label1.caption, "&Details:");
        EXPECT_EQ(window.cmdClose.caption, "Close");
        EXPECT_EQ(window.cmdHelp.caption, "&Help");
        EXPECT_EQ(window.helpContextId, 6340);
        // The timer was disabled after construction, so loading is what starts it.
        EXPECT_TRUE(window.Timer1.enabled);
        EXPECT_EQ(window.Timer1.interval, 100);
        EXPECT_FALSE(window.cmdClose.enabled);
    }
}

TEST_F(ProgressWindowTest, HelpButtonOpensTheTopicThatF1Opens) {
    Context().helpFile = "/opt/quenrow/OVDOORS.chm";
    frmImport window(Context());
    window.Form_Load();
    window.cmdHelp.Click();
    window.SendKeys("{F1}");
    const std::vector<headless::Event> help = EventsOf("help");
    // Fewer than two events must end the test here, since the lines below index both.
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].Field("topic"), "6340");
    EXPECT_EQ(help[0].Field("file"), "/opt/quenrow/OVDOORS.chm");
    // Whole event lines are compared, so the button and F1 must agree in every field recorded
    // there, not just topic and file.
    EXPECT_EQ(help[0].Line(), help[1].Line());
}

TEST_F(ProgressWindowTest, ProgressAppendsAndSelectsTheNewLine) {
    frmImport window(Context());
    window.Progress("Connecting to DOORS");
    // An empty text still takes a line of its own and moves the selection to it.
    window.Progress("");
    EXPECT_EQ(window.List1.items, (std::vector<std::string>{"Connecting to DOORS", ""}));
    EXPECT_EQ(window.List1.listIndex, 1);
}

// One call of the list: a Progress line (id empty) or a change of an item.
struct Step {
    // Because empty selects Progress, no case can pass an empty identifier to ProgressModify.
    std::string id;
    std::string text;
};

// The expected lines are the complete list after the last step, and groupLine is the zero-based
// index of the latest group's heading. The name becomes part of the test name, so it must be
// unique and hold only letters and digits.
struct GroupingCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> lines;
    std::int32_t groupLine;
};

class ProgressModifyTest : public ProgressWindowTest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(ProgressModifyTest, GroupsConsecutiveChangesOfOneItem) {
    frmImport window(Context());
    for (const Step& step : GetParam().steps) {
        // A Progress line does not close the open group: a later change of the same item still
        // belongs to the heading above it.
        if (step.id.empty())
            window.Progress(step.text);
        else
            window.ProgressModify(step.id, step.text);
    }
    EXPECT_EQ(window.List1.items, GetParam().lines);
    EXPECT_EQ(window.GroupLine, GetParam().groupLine);
    // The last line added through Progress is the selected one.
    EXPECT_EQ(window.List1.listIndex, static_cast<int>(window.List1.items.size()) - 1);
}

// A group's first change shares the heading's line. The second cuts that line back to the heading
// and appends both texts at the end of the list: after A x, an error line and A y, the heading
// stays at 0, the error at 1, and x and y follow at 2 and 3. Returning to an earlier item opens a
// new group, so A, A, B, A leaves GroupLine at 4. Identifiers must match whole, as REQ1 and REQ12
// show, and a colon or arrow inside a text must not affect where the heading is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressModifyTest,
    ::testing::Values(
        GroupingCase{"FirstChangeIsInline", {{"A", "x"}}, {"   A: ... x"}, 0},
        GroupingCase{"SecondChangeBaresTheHeading", {{"A", "x"}, {"A", "y"}}, {"   A:", "    ... x", "    ... y"}, 0},
        GroupingCase{"ThirdChangeAddsOneLine",
                     {{"A", "x"}, {"A", "y"}, {"A", "z"}},
                     {"   A:", "    ... x", "    ... y", "    ... z"},
                     0},
        GroupingCase{"AnotherItemStartsItsGroupAndTheFirstItemStartsAgain",
                     {{"A", "x"}, {"A", "y"}, {"B", "p"}, {"A", "q"}},
                     {"   A:", "    ... x", "    ... y", "   B: ... p", "   A: ... q"},
                     4},
        GroupingCase{"ProgressLineBetweenChangesStaysBetweenThem",
                     {{"A", "x"}, {"", "ERROR: refused"}, {"A", "y"}},
                     {"   A:", "ERROR: refused", "    ... x", "    ... y"},
                     0},
        GroupingCase{"ProgressLinesBeforeTheFirstChange",
                     {{"", "Synchronizing documents..."}, {"A", "x"}, {"A", "y"}},
                     {"Synchronizing documents...", "   A:", "    ... x", "    ... y"},
                     1},
        GroupingCase{"AnItemWhoseIdentifierExtendsAnotherIsAnotherItem",
                     {{"REQ1", "x"}, {"REQ12", "y"}, {"REQ1", "z"}},
                     {"   REQ1: ... x", "   REQ12: ... y", "   REQ1: ... z"},
                     2},
        GroupingCase{"ChangeTextsAreKeptAsGiven",
                     {{"R-7", "Notes: a --> b: c"}, {"R-7", "Name:  --> "}},
                     {"   R-7:", "    ... Notes: a --> b: c", "    ... Name:  --> "},
                     0}),
    [](const ::testing::TestParamInfo<GroupingCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace torvik::testing_import
