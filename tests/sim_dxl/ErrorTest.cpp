// Scripts DOORS refuses before they run (line, column, what was not understood) and scripts it
// stops while they run, each with DOORS's kind of message.
#include <gtest/gtest.h>

#include "DxlHarness.h"
#include "sim/dxl/Errors.h"

namespace torvik::sim::dxl::testing {
namespace {

// Two tables feed two parameterised tests: scripts that Compile rejects with a CompileError, and
// scripts that compile but end in a RuntimeError. RunScript compiles the whole source before it
// runs a statement, so a refused script must leave its answers empty, while a stopped one fails
// only on reaching the bad line. Both tests compare the complete message, so a change of wording
// or position shows up here. Runaway recursion has a test of its own, because its backtrace is too
// long to write out.
struct Refusal {
    const char* source;
    // Counted from 1 within `source` alone; the test adds the line it puts in front.
    int line;
    int column;
    // Only the middle of the message; the test builds the line prefix, the column and the closing
    // summary around it.
    const char* message;
};

// The column is that of the token complained about, not of the statement. In `answer((lenght("x"))
// "")` it is 9, where `lenght` starts after `answer((`; for `k = 2` it is 3, the `=`. An
// unterminated string is reported where the line breaks off: column 16, just past `"abc`.
const Refusal kRefusals[] = {
    {"int a = 1\nb = 2\n", 2, 1,
     "undeclared variable (b): DOORS would declare it by this assignment, but every variable must be declared"},
    {"answer((lenght(\"x\")) \"\")", 1, 9, "undeclared variable (lenght)"},
    {"answer(1)", 1, 1, "incorrect arguments for function (answer)"},
    {"int a = \"x\"", 1, 5, "incorrect arguments for initialisation of (a): string where int is needed"},
    {"if (1) {\n}", 1, 5, "incorrect arguments for a condition, which must be bool: int where bool is needed"},
    {"int a = 1 int b = 2", 1, 11, "syntax error: 'int' not understood"},
    {"const int k = 1\nk = 2", 2, 3, "assignment to a constant"},
    {"answer(\"x\")\nbreak", 2, 1, "break outside a loop"},
    {"string s = \"abc\n", 1, 16, "unterminated string or character literal"},
    {"int f() {\n    int g() {\n", 2, 9, "function definition inside a block not understood"},
    {"void f() {\n    return 1\n}", 2, 12, "return with a value in the void function (f)"},
    {"int a = 1 #", 1, 11, "syntax error: '#' not understood"},
    {"answer(\"x\")\n}", 2, 1, "syntax error: '}' not understood"},
    {"Module m = null\nanswer(m)", 2, 1, "incorrect arguments for function (answer)"},
    {"Skip k = create()\nstring v = \"\"\nbool found = find(k, 1, (v \"\"))", 3, 14, "incorrect arguments for function (find)"},
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, IsRefusedWholeWithLineAndColumn) {
    const Refusal& c = GetParam();
    Answers answers;
    try {
        // The extra first line would answer "ran" if anything were executed before the refusal. It
        // also moves each row's source down by one, hence `c.line + 1` below.
        RunScript(std::string("answer(\"ran\")\n") + c.source, answers);
        ADD_FAILURE() << "compiled: " << c.source;
    } catch (const CompileError& error) {
        EXPECT_EQ(error.line, c.line + 1) << c.source;
        EXPECT_EQ(error.column, c.column) << c.source;
        EXPECT_EQ(std::string(error.what()), "-E- DXL: <Line:" + std::to_string(c.line + 1) + "> " + c.message +
                                                 " (column " + std::to_string(c.column) +
                                                 ")\n-I- DXL: all done with 1 error and 0 warnings");
    }
    EXPECT_EQ(answers.text, "") << "nothing of a refused script runs";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kRefusals), [](const auto& param) {
    return "Case" + std::to_string(param.index);
});

// Unlike a Refusal, a Stop holds the entire text of the error, and its line numbers need no shift
// because the script runs as it stands.
struct Stop {
    const char* source;
    const char* text;
};

const Stop kStops[] = {
    {"string s = \"ab\"\nchar c = s[5]",
     "-R-E- DXL: <Line:2> string index 5 out of range (length 2)\n-I- DXL: execution halted"},
    {"Buffer b = create()\ndelete(b)\nb += \"x\"",
     "-R-E- DXL: <Line:3> null Buffer parameter was passed into argument position 1 of (+=)\n-I- DXL: execution halted"},
    {"pragma runLim, 100\nint i = 0\nwhile (true) {\n    i++\n}",
     "-R-E- DXL: <Line:3> execution cycle limit (100) reached\n-I- DXL: execution halted"},
    {"int i = 0\nwhile (true) i++",
     "-R-E- DXL: <Line:2> execution cycle limit (1000000) reached\n-I- DXL: execution halted"},
    {"int f() {\n}\nint x = f()",
     "-R-E- DXL: <Line:1> function (f) ended without returning a value\nBacktrace:\n\t<Line:3>\n-I- DXL: execution halted"},
    {"int inner(int d) {\n    return 1 / d\n}\nint outer() {\n    return inner(0)\n}\nanswer((outer()) \"\")",
     "-R-E- DXL: <Line:2> division by zero\nBacktrace:\n\t<Line:5>\n\t<Line:7>\n-I- DXL: execution halted"},
    {"noError()\nint n = intOf(\"x\")\nstring e = lastError()\nn = intOf(\"y\")",
     "-R-E- DXL: <Line:4> intOf: \"y\" is not an integer\n-I- DXL: execution halted"},
};

class StopTest : public ::testing::TestWithParam<Stop> {};

TEST_P(StopTest, StopsWithDoorsRunTimeError) {
    try {
        RunScript(GetParam().source);
        ADD_FAILURE() << "ran to its end: " << GetParam().source;
    } catch (const RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StopTest, ::testing::ValuesIn(kStops), [](const auto& param) {
    return "Case" + std::to_string(param.index);
});

// A recursion without end stops as a DXL error, before the walk over the nested calls runs out
// of the process's own stack; one of 300 nested calls runs to its end.
TEST(StopTest, EndlessRecursionStopsWithStackOverflow) {
    // Each level adds 1 down to f(0), so the answer 300 also proves that no level was lost.
    EXPECT_EQ(RunScript("int f(int n) {\n    if (n == 0) return 0\n    return 1 + f(n - 1)\n}\nanswer((f(300)) \"\")"),
              "300");
    try {
        RunScript("int f(int n) {\n    return f(n + 1)\n}\nint x = f(0)");
        ADD_FAILURE() << "ran to its end";
    } catch (const RuntimeError& error) {
        // rfind with position 0 tests for a prefix. Only the opening is compared, since the length
        // of the backtrace depends on how deep the calls got.
        EXPECT_EQ(std::string(error.what()).rfind("-R-E- DXL: <Line:2> stack overflow in function (f)\nBacktrace:\n", 0), 0U)
            << std::string(error.what()).substr(0, 200);
    }
}

}  // namespace
}  // namespace torvik::sim::dxl::testing
