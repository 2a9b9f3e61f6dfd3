// What a script sees of "MSXML2.DOMDocument" through OLE automation: each call's answer, the
// file it saves, and the handles it holds, closes and reuses.
#include <filesystem>

#include "DoorsFixture.h"
#include "common/Utilities.h"
#include "platform/Error.h"

namespace torvik::sim::doors::testing {
namespace {

// Every case runs with these: two documents, helpers that note each call's answer in `answers`
// ("|" after each), and the file to save to as the parameter.
constexpr const char* kPrelude = R"(OleAutoArgs args = create()
OleAutoObj doc = oleCreateAutoObject("MSXML2.DOMDocument")
OleAutoObj other = oleCreateAutoObject("MSXML2.DOMDocument")
string path = oleGetResult()
string answers = ""
void note(string answer) {
    answers = answers answer "|"
}
OleAutoObj element(OleAutoObj d, string elementName) {
    OleAutoObj made = null
    clear(args)
    put(args, elementName)
    note(oleMethod(d, "createElement", args, made))
    return made
}
OleAutoObj instruction(string target, string data) {
    OleAutoObj made = null
    clear(args)
    put(args, target)
    put(args, data)
    note(oleMethod(doc, "createProcessingInstruction", args, made))
    return made
}
void append(OleAutoObj parent, OleAutoObj child) {
    clear(args)
    put(args, child)
    note(oleMethod(parent, "appendChild", args))
}
void attribute(OleAutoObj e, string attributeName, string attributeValue) {
    clear(args)
    put(args, attributeName)
    put(args, attributeValue)
    note(oleMethod(e, "setAttribute", args))
}
void text(OleAutoObj e, string value) {
    note(olePut(e, "text", value))
}
void textOf(OleAutoObj e) {
    string value = ""
    note(oleGet(e, "text", value))
    note("[" value "]")
}
void save(OleAutoObj d, string file) {
    clear(args)
    put(args, file)
    note(oleMethod(d, "save", args))
}
)";

// One script run: the body goes between kPrelude and the lines that hand back `answers`. An empty
// entry in the expected answers is a call that succeeded. textOf notes two entries, the call's
// answer and then the text in brackets.
struct Case {
    const char* name;
    const char* body;
    const char* answers;  // the script's answer
    // A null pointer means that no file is compared.
    const char* saved;    // the file, when the script saves to `path`
};

// To trace a case, count the notes. In TwoTopLevelElements, creating r, appending it and creating
// s give three empty entries; appending s fails, appending r again fails although it is already
// the root, and the save adds the last empty entry. In InstructionsAndBadNames, the "?>" is
// refused when the instruction is appended, not when it is created; the xml instruction is saved
// first though appended later, and appending pi twice writes it twice, both before the root.
const Case kCases[] = {
    {"TwoTopLevelElements", R"(OleAutoObj r = element(doc, "r")
append(doc, r)
append(doc, element(doc, "s"))
append(doc, r)
save(doc, path)
)",
     "|||Only one top level element is allowed in an XML document.|Only one top level element is allowed in an XML "
     "document.||",
     "<r/>"},
    {"NodeOfAnotherDocument", R"(OleAutoObj r = element(doc, "r")
OleAutoObj foreign = element(other, "f")
append(doc, r)
append(r, foreign)
append(other, r)
)",
     "|||The node belongs to another document.|The node belongs to another document.|", nullptr},
    {"AppendedTwiceMoves", R"(OleAutoObj r = element(doc, "r")
OleAutoObj a = element(doc, "a")
OleAutoObj b = element(doc, "b")
OleAutoObj x = element(doc, "x")
append(doc, r)
append(r, a)
append(r, b)
append(a, x)
text(x, "moved")
append(b, x)
append(r, a)
textOf(a)
textOf(r)
save(doc, path)
)",
     "||||||||||||[]||[moved]||", "<r><b><x>moved</x></b><a/></r>"},
    {"TextReplacesChildrenAndGetConcatenates", R"(OleAutoObj r = element(doc, "r")
OleAutoObj a = element(doc, "a")
OleAutoObj b = element(doc, "b")
append(doc, r)
append(r, a)
text(a, "one ")
append(a, b)
text(b, "two")
textOf(r)
text(r, "only")
textOf(r)
append(r, b)
textOf(r)
save(doc, path)
)",
     "|||||||||[one two]|||[only]|||[onlytwo]||", "<r>only<b>two</b></r>"},
    {"AttributeSetAgainKeepsItsPlace", R"(OleAutoObj r = element(doc, "r")
append(doc, r)
attribute(r, "first", "1")
attribute(r, "second", "2")
attribute(r, "first", "a \"b\" <c>")
attribute(r, "bad name", "x")
save(doc, path)
)",
     "|||||\"bad name\" is not a valid XML name||", "<r first=\"a &quot;b&quot; &lt;c&gt;\" second=\"2\"/>"},
    {"InstructionsAndBadNames", R"(OleAutoObj r = element(doc, "r")
OleAutoObj pi = instruction("style", "x")
append(doc, pi)
append(doc, r)
append(doc, pi)
append(doc, instruction("xml", "version='1.0'"))
append(doc, instruction("x", "a ?> b"))
append(r, pi)
element(doc, "1st")
save(doc, path)
)",
     "||||||||A processing instruction cannot contain \"?>\"|Type mismatch.|\"1st\" is not a valid XML name||",
     "<?xml version='1.0'?>\r\n<?style x?>\r\n<?style x?>\r\n<r/>"},
    {"CallsThatDoNotFit", R"(clear(args)
note(oleMethod(doc, "createElement", args))
note(oleMethod(doc, "frobnicate", args))
put(args, "r")
note(oleMethod(doc, "appendChild", args))
note(olePut(doc, "text", "x"))
note(olePut(element(doc, "r"), "value", "x"))
)",
     "Invalid number of parameters.|Unknown name.|Type mismatch.|Unknown name.||Unknown name.|", nullptr},
    {"ElementsOutliveTheirDocumentsHandle", R"(OleAutoObj r = element(doc, "r")
append(doc, r)
oleCloseAutoObject(doc)
text(r, "still here")
textOf(r)
)",
     "||||[still here]|", nullptr},
    {"SaveThatCannotWrite", R"(append(doc, element(doc, "r"))
save(doc, path "/missing/x.xml")
)",
     "||Cannot write the file \"PATH/missing/x.xml\": No such file or directory|", nullptr},
};

class OleAutomationTest : public DoorsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OleAutomationTest, AnswersAndSavesAsTheDom) {
    const Case& c = GetParam();
    Load(R"({"modules": []})");
    const std::string path = (std::filesystem::path(torvik::TempFolder()) / "ole-case.xml").string();
    // A file left by an earlier run must not pass for the one this script saves.
    std::filesystem::remove(path);
    // The result doubles as the script's parameter: kPrelude reads the path with oleGetResult
    // before the closing lines overwrite it with the answers.
    doors->SetResult(path);
    // The pieces are joined as plain text, so a body must end with a line break, or its last
    // statement would run into oleSetResult.
    doors->RunStr(std::string(kPrelude) + c.body + "oleSetResult(answers)\nhalt\n");
    std::string expected = c.answers;
    // The table cannot know the temporary folder, so "PATH" stands in for it in an expected error
    // message. Only the first occurrence is replaced.
    if (const std::size_t at = expected.find("PATH"); at != std::string::npos) expected.replace(at, 4, path);
    EXPECT_EQ(doors->Result(), expected);
    if (c.saved != nullptr) {
        EXPECT_EQ(ReadBytes(path), c.saved);
    }
    std::filesystem::remove(path);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, OleAutomationTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

class OleHandlesTest : public DoorsTest {
protected:
    // The run-time error of a script that misuses a handle.
    std::string FailureOf(const std::string& body) {
        // The script gets the same prelude as the cases above, but no result is set beforehand, so
        // these bodies do not save to `path`.
        Load(R"({"modules": []})");
        try {
            doors->RunStr(std::string(kPrelude) + body + "oleSetResult(answers)\nhalt\n");
        } catch (const torvik::Error& error) {
            return error.Description();
        }
        // The prefix tells a script that ran to its end from one that failed, so a test that
        // expects an error cannot be satisfied by the answers.
        return "ran: " + doors->Result();
    }
};

TEST_F(OleHandlesTest, AClosedHandleIsRefusedAndItsSlotReused) {
    // Closing the handle does not fail by itself; the later append does. The search looks for part
    // of the message, which leaves the text around it free to change.
    EXPECT_NE(FailureOf("OleAutoObj r = element(doc, \"r\")\noleCloseAutoObject(r)\nappend(doc, r)\n")
                  .find("a closed OleAutoObj was used"),
              std::string::npos);
    EXPECT_NE(FailureOf("OleAutoObj r = element(doc, \"r\")\noleCloseAutoObject(r)\noleCloseAutoObject(r)\n")
                  .find("a closed OleAutoObj was closed again"),
              std::string::npos);
    // A handle closed and its slot given to a new element: the new one is what the script gets.
    EXPECT_EQ(FailureOf(R"(OleAutoObj r = element(doc, "r")
append(doc, r)
OleAutoObj a = element(doc, "a")
append(r, a)
oleCloseAutoObject(a)
oleCloseAutoObject(doc)
OleAutoObj b = element(other, "b")
text(b, "b's")
textOf(b)
textOf(r)
)"),
              "ran: |||||||[b's]||[]|");
}

}  // namespace
}  // namespace torvik::sim::doors::testing
