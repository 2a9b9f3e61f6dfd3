// Message boxes and the input box, answered from the script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestForm.h"

namespace torvik::headless::testing {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct AnsweredCase {
    MsgButtons buttons;
    std::string script;
    MsgAnswer answer;
    // How many script lines are left after the one box, which shows whether it took its answer
    // from the script.
    std::size_t pendingAfter;
};

class AnsweredBox : public HeadlessTest, public ::testing::WithParamInterface<AnsweredCase> {};

TEST_P(AnsweredBox, TakesTheScriptedAnswerOrOkForAnOkOnlyBox) {
    // The box is shown directly, with no form open, so the script holds just what the box may use.
    Script(GetParam().script);
    EXPECT_EQ(Desktop().MessageBox(Box("Proceed?", MsgIcon::Question, GetParam().buttons)),
              GetParam().answer);
    EXPECT_EQ(Desktop().PendingActions(), GetParam().pendingAfter);
}

// An OK box needs no line but uses up an "answer ok" when that is next. Boxes with a choice take
// their answer from the script. With two answers queued, one box takes the first and leaves the
// second for the next box.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsweredBox,
    ::testing::Values(AnsweredCase{MsgButtons::OK, "", MsgAnswer::OK, 0},
                      AnsweredCase{MsgButtons::OK, "answer ok\n", MsgAnswer::OK, 0},
                      // An OK box leaves an action for something else where it is.
                      AnsweredCase{MsgButtons::OK, "input text\n", MsgAnswer::OK, 1},
                      AnsweredCase{MsgButtons::OKCancel, "answer cancel\n", MsgAnswer::Cancel, 0},
                      AnsweredCase{MsgButtons::YesNo, "answer no\nanswer yes\n", MsgAnswer::No, 1},
                      AnsweredCase{MsgButtons::YesNoCancel, "answer cancel\n", MsgAnswer::Cancel,
                                   0}));

struct UnansweredCase {
    MsgButtons buttons;
    std::string script;
    std::string message;
};

class UnansweredBox : public HeadlessTest, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredBox, EndsTheRunNamingTheBox) {
    Script(GetParam().script);
    try {
        Desktop().MessageBox(Box("Delete 3 items?", MsgIcon::Question, GetParam().buttons));
        // Reached only if the box returns. FAIL ends the test there, so the checks below run only
        // after an error.
        FAIL() << "no ScriptError";
    } catch (const ScriptError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
    // The box is recorded even though it got no answer, so the event list shows where the run
    // broke off. The count is asserted because the next line reads event 0.
    ASSERT_EQ(Desktop().Events().size(), 1u);
    EXPECT_EQ(Desktop().Events()[0].Field("answer"), "");
    // The run stays failed: even a box that needs no answer raises the error again.
    EXPECT_THROW(Desktop().MessageBox(Box("Done")), ScriptError);
}

// With an empty script, or with a line of another kind next, the error says that no answer is
// scripted. An answer the box has no button for is an error of its own and lists the buttons. That
// holds for an OK box too: it passes over an input line, but not over a wrong answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnansweredBox,
    ::testing::Values(
        UnansweredCase{
            MsgButtons::YesNo, "",
            "the message box \"Delete 3 items?\" asks a question and no answer is scripted"},
        UnansweredCase{MsgButtons::OKCancel, "frmTest cmdOK click\n",
                       "\"Delete 3 items?\" asks a question"},
        UnansweredCase{MsgButtons::YesNo, "answer ok\n",
                       "line 1: answer ok: the message box \"Delete 3 items?\" has no button ok "
                       "(buttons yesno)"},
        UnansweredCase{MsgButtons::OK, "answer cancel\n", "has no button cancel (buttons ok)"}));

using MessageBoxes = HeadlessTest;

TEST_F(MessageBoxes, AreRecordedWithTheirHelpTopicOnlyWhenThereIsOne) {
    Script("answer yes\n");
    Desktop().MessageBox(Box("Go on?", MsgIcon::Question, MsgButtons::YesNoCancel));
    platform::MessageBoxSpec withHelp = Box("Unexpected data", MsgIcon::Critical);
    // The topic is written between the title and the answer. The first box sets none, so its line
    // has no help field at all.
    withHelp.helpTopic = 6740;
    Desktop().MessageBox(withHelp);
    EXPECT_THAT(
        EventLines(),
        ElementsAre("msgbox text=\"Go on?\" icon=question buttons=yesnocancel title=Quenrow "
                    "answer=yes",
                    "msgbox text=\"Unexpected data\" icon=critical buttons=ok title=Quenrow "
                    "help=6740 answer=ok"));
}

TEST_F(MessageBoxes, InputBoxTakesTheTextExactlyOrTheEmptyTextOnCancel) {
    Script("input  /Project/Module A \ninput-cancel\n");
    // One blank after "input" is the separator and the second belongs to the text, as does the
    // blank at the end.
    EXPECT_EQ(Desktop().InputBox("Enter path:", "Manual", ""), " /Project/Module A ");
    // Cancel gives the empty text and not the default "x", so a caller cannot tell it from an
    // empty input.
    EXPECT_EQ(Desktop().InputBox("Enter path:", "Manual", "x"), "");
    EXPECT_THAT(EventLines(),
                ElementsAre("inputbox prompt=\"Enter path:\" title=Manual default=\"\" "
                            "answer=\" /Project/Module A \"",
                            "inputbox prompt=\"Enter path:\" title=Manual default=x answer=\"\""));
}

TEST_F(MessageBoxes, InputBoxWithoutScriptedInputFails) {
    Script("answer ok\n");
    EXPECT_THROW(
        {
            try {
                Desktop().InputBox("Enter path:", "Manual", "");
            } catch (const ScriptError& error) {
                EXPECT_STREQ(error.what(),
                             "the input box \"Enter path:\" has no input or input-cancel scripted");
                // Thrown on so that EXPECT_THROW still sees it. The inner catch is there just to
                // compare the message.
                throw;
            }
        },
        ScriptError);
    // The answer is no input, so the failing box leaves it in the script.
    EXPECT_EQ(Desktop().PendingActions(), 1u);
}

}  // namespace
}  // namespace torvik::headless::testing
