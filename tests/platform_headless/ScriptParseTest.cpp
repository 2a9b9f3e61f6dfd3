// Reading user-action scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/script/Script.h"

namespace torvik::headless {
namespace {

using ::testing::HasSubstr;

// Checks how ParseScript turns script text into Action records and how it words its errors. Each
// line gives a wait, an answer, an input or an action on a form, and a bad line throws a
// ScriptError that quotes it. Describe builds the line's name from the action's number and the
// script's name. NamesMenuItem, tested last, decides whether a choose argument means a given menu
// item.
TEST(ScriptParse, ReadsEveryKindOfLineAndKeepsArgumentsExactly) {
    const std::vector<Action> actions = ParseScript(
        "# linking a package\r\n"
        "\r\n"
        "wait 250\r\n"
        "   answer yes\n"
        "input  padded text \n"
        "input-cancel\n"
        "frmConnect List1 select /EasyStart/Requirements/System Requirements\n"
        "frmOptions txtName type\n"
        "frmAbout key {ENTER}\n"
        "frmAbout close\n");
    ASSERT_EQ(actions.size(), 8u);
    EXPECT_EQ(actions[0].kind, Action::Kind::Wait);
    EXPECT_EQ(actions[0].waitMs, 250u);
    EXPECT_EQ(actions[0].lineNumber, 3);
    EXPECT_EQ(actions[0].text, "wait 250");
    EXPECT_EQ(actions[1].kind, Action::Kind::Answer);
    EXPECT_EQ(actions[1].argument, "yes");
    EXPECT_EQ(actions[2].kind, Action::Kind::Input);
    // Only the one blank after "input" is dropped; the second one and the trailing one belong to
    // the text.
    EXPECT_EQ(actions[2].argument, " padded text ");
    EXPECT_EQ(actions[3].kind, Action::Kind::InputCancel);
    EXPECT_EQ(actions[4].kind, Action::Kind::Control);
    EXPECT_EQ(actions[4].form, "frmConnect");
    EXPECT_EQ(actions[4].control, "List1");
    EXPECT_EQ(actions[4].verb, "select");
    EXPECT_EQ(actions[4].argument, "/EasyStart/Requirements/System Requirements");
    EXPECT_EQ(actions[5].verb, "type");
    // Typing nothing is a valid way to empty a box, so "type" may lack an argument where "select"
    // may not.
    EXPECT_EQ(actions[5].argument, "");
    // "key" and "close" go to the form itself, which leaves the control empty.
    EXPECT_EQ(actions[6].control, "");
    EXPECT_EQ(actions[6].verb, "key");
    EXPECT_EQ(actions[6].argument, "{ENTER}");
    EXPECT_EQ(actions[7].verb, "close");
    EXPECT_EQ(actions[7].lineNumber, 10);
}

struct BadLine {
    std::string script;
    std::string message;
};

class ScriptParseError : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseError, NamesTheLineAndWhy) {
    try {
        ParseScript(GetParam().script);
        FAIL() << "parsed";
    } catch (const ScriptError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

// 99999999999 does not fit in 32 bits and is refused like any other bad number, not cut down to a
// shorter wait.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseError,
    ::testing::Values(
        BadLine{"wait 10\nfrmX cmdOK push\n",
                "script line 2: unknown verb \"push\": frmX cmdOK push"},
        BadLine{"wait\n", "script line 1: wait needs a number of milliseconds: wait"},
        BadLine{"wait 1.5\n", "wait needs a number of milliseconds"},
        BadLine{"wait -5\n", "wait needs a number of milliseconds"},
        BadLine{"wait 99999999999\n", "wait needs a number of milliseconds"},
        BadLine{"answer maybe\n", "an answer is one of yes, no, ok, cancel: answer maybe"},
        BadLine{"input\n", "input needs a blank and the text"},
        BadLine{"input-cancel now\n", "nothing may follow \"input-cancel\""},
        BadLine{"frmX\n", "expected <form> <control> <verb>"},
        BadLine{"frmX cmdOK\n", "expected a verb after the control"},
        BadLine{"frmX cmdOK click twice\n", "nothing may follow \"click\""},
        BadLine{"frmX List1 select\n", "\"select\" needs an argument"},
        BadLine{"frmX key\n", "\"key\" needs an argument"},
        BadLine{"frmX cmdOK close\n", "\"close\" goes to the form, with no control"}));

// A script given on the command line names its lines by the option that gave it.
TEST(ScriptParse, NamedScriptNamesItsLinesByItsName) {
    // A named script of one line is called by its name alone; with more lines, the line number
    // follows. Without a name only the number is given, and the empty first line counts, making it
    // 2.
    EXPECT_EQ(Describe(ParseScript("answer yes", "--do 3").front()), "--do 3: answer yes");
    EXPECT_EQ(Describe(ParseScript("answer yes\nanswer no", "--do 3").back()), "--do 3, line 2: answer no");
    EXPECT_EQ(Describe(ParseScript("\nanswer yes").front()), "line 2: answer yes");
    try {
        ParseScript("frmX", "--do 2");
        FAIL() << "parsed";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "--do 2: expected <form> <control> <verb>: frmX");
    }
}

TEST(ScriptParse, MenuItemIsNamedByItsNameOrItsCaptionWithOrWithoutTheAccessKey) {
    for (const char* argument : {"mnuMappingsPaste", "&Paste", "Paste"})
        EXPECT_TRUE(NamesMenuItem(argument, "mnuMappingsPaste", "&Paste")) << argument;
    // The match is exact in case and blanks, and an access mark must stand where the caption has
    // it.
    for (const char* argument : {"paste", "&Paste ", "Pa&ste", ""})
        EXPECT_FALSE(NamesMenuItem(argument, "mnuMappingsPaste", "&Paste")) << argument;
    // In a caption "&&" shows one "&" and a single "&" only marks the access key, so "Save &&
    // &Close" reads "Save & Close". An argument that undoes just one of the two matches neither
    // form.
    EXPECT_TRUE(NamesMenuItem("Save & Close", "mnuBoth", "Save && &Close"));
    EXPECT_FALSE(NamesMenuItem("Save && Close", "mnuBoth", "Save && &Close"));
}

}  // namespace
}  // namespace torvik::headless
