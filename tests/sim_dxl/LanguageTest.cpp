// The language subset as the scripts rely on it: statement ends, concatenation and its binding
// next to calls, substrings, loops, functions, scopes, the dynamic types, noError and halt.
#include <gtest/gtest.h>

#include "DxlHarness.h"

namespace torvik::sim::dxl::testing {
namespace {

// Each row is a small script and the text it must answer; one parameterised test compiles and runs
// it through RunScript and compares the two. The scripts report only through `answer`, so a rule
// of the language is checked by turning its effect into text. Every row gets its own Answers and
// compiles its own program, so rows do not influence one another and may stand in any order. A row
// often covers several rules at once, with "|" or a space in its answer to keep the parts apart.
struct Case {
    const char* name;
    // The line breaks matter, since a newline ends a statement. C++ joins adjacent literals
    // without adding anything, so a piece that finishes a statement must carry its own `\n`.
    const char* source;
    // The texts of all `answer` calls in the row, joined without a separator.
    const char* answer;
};

// A call such as `f("a") "b"` hands "ab" to f, so rows wrap a call in parentheses, `(f("a")) "b"`,
// when its result is to be concatenated; keep this in new rows. Some answers worked out: the `for`
// row adds 0, 1, 3 and 4, skipping 2 and leaving at 5, then counts i down, giving "8 0". In the
// `&&` row `hit` is not called before the first count, then twice, giving 0 and 2. The last row
// loops 1100000 times because the default limit is 1000000.
const Case kCases[] = {
    {"a newline or a semicolon ends a statement; a binary operator or a bracket continues it",
     "int a = 1 +\n    2; int b = (a\n * 3)\nanswer(a \" \" b)", "3 9"},
    {"comments of both kinds", "// one\n/* two\nlines */ answer(\"x\") // three\n", "x"},
    {"juxtaposition concatenates ints, chars, bools and strings, below arithmetic",
     "char c = 'x'\nbool t = true\nanswer(\"n=\" 1 + 2 \"!\" c \"\" t)", "n=3!xtrue"},
    {"a one-string call swallows the concatenation after its parentheses",
     "string f(string s) { return \"[\" s \"]\" }\nanswer(f(\"a\") \"b\")\nanswer(\"|\")\nanswer((f(\"a\")) \"b\")",
     "[ab]|[a]b"},
    {"a call without parentheses takes the concatenation that follows",
     "string f(string s) { return \"[\" s \"]\" }\nanswer f \"a\" \"b\"", "[ab]"},
    {"s[i] is a byte, s[i:j] includes j and is clipped at the end, s[i:] runs to the end",
     "string s = \"abcdef\"\nanswer(s[0:2] \"|\" s[3:] \"|\" s[4:99] \"|\" s[1] \"|\" s[6:] \"|\" s[3:2])", "abc|def|ef|b||"},
    {"for with continue and break; while",
     "int i = 0\nint sum = 0\nfor (i = 0; i < 10; i++) {\n    if (i == 2) {\n        continue\n    }\n"
     "    if (i == 5) break\n    sum += i\n}\nwhile (i > 0) i--\nanswer(sum \" \" i)",
     "8 0"},
    {"functions with one type for several parameters, recursion, globals seen from functions",
     "int base = 10\nint add(int a, b) { return a + b + base }\n"
     "int fact(int n) {\n    if (n <= 1) {\n        return 1\n    }\n    return n * fact(n - 1)\n}\n"
     "answer((add(1, 2)) \" \" (fact(5)))",
     "13 120"},
    {"a block's names end with the block; a loop variable keeps its last value",
     "string s = \"\"\nint k = 0\nSkip names = create()\nput(names, 1, \"a\")\nput(names, 0, \"b\")\n"
     "{\n    int k2 = 5\n    k = k2\n}\nfor s in names do {\n    answer(s)\n}\nanswer(\" \" s \" \" k)",
     "ba a 5"},
    {"create() by the declared type: Skip keeps the first value of a key, Buffer appends chars and strings",
     "Skip k = create()\nBuffer b = create()\nbool again = put(k, 1, \"first\")\nagain = put(k, 1, \"second\")\n"
     "string v = \"\"\nfind(k, 1, v)\nb += v\nb += '!'\nanswer(stringOf(b) \" \" (length(b)) \" \" again)\n"
     "delete(b)\ndelete(k)",
     "first! 6 false"},
    {"every call's locals start fresh, whatever the last call at that depth left in them",
     "string f(int n) {\n    string s\n    int k\n    Buffer b = null\n    s = s \"a text longer than a short string holds \" n\n"
     "    k += n\n    return s \":\" k \":\" (b == null)\n}\nanswer((f(1)) \"|\" (f(2)))",
     "a text longer than a short string holds 1:1:true|a text longer than a short string holds 2:2:true"},
    {"each run of a loop visits the collection as it is then, long texts and short alike",
     "Skip k = create()\nput(k, 2, \"a name longer than a short string holds\")\nput(k, 1, \"b\")\n"
     "string joined(Skip names) {\n    string n = \"\"\n    string all = \"\"\n    for n in names do {\n        all = all n \",\"\n    }\n"
     "    return all\n}\nstring first = joined(k)\nput(k, 0, \"c\")\nanswer(first \"|\" (joined(k)))",
     "b,a name longer than a short string holds,|c,b,a name longer than a short string holds,"},
    {"int is 32 bits wide and wraps", "int n = 2147483647\nn++\nanswer(n \"\" (-7 / 2) \"\" (-7 % 2))", "-2147483648-3-1"},
    {"a null string equals the empty one; strings compare by bytes, case included",
     "string s = null\nanswer((s == \"\") \" \" (\"a\" == \"A\") \" \" (\"a\" < \"b\"))", "true false true"},
    {"a comparison with the empty text or null, on either side, of a variable or a computed text",
     "string s = null\nstring t = \"x\"\n"
     "answer((\"\" == s) \" \" (s != \"\") \" \" (t == \"\") \" \" (\"\" != t) \" \" ((t \"\") == \"\") \" \" ((s \"\") == null))",
     "true false false true false true"},
    {"&& and || leave out their right side once the left decides; a handle tests against null on either side",
     "int calls = 0\nbool hit(bool b) {\n    calls++\n    return b\n}\nBuffer b = null\nstring s = \"\"\n"
     "answer(((s == \"\") && (b == null)) \" \" ((s != \"\") && (hit(true))) \" \" ((s == \"\") || (hit(false))) \" \" calls)\n"
     "b = create()\nanswer(\" \" (null == b) \" \" (b != null) \" \" (!(hit(false))) \" \" ((hit(true)) && (b != null)) \" \" calls)",
     "true false true 0 false true true true 2"},
    {"every comparison of ints, chars and bools",
     "int a = 1\nchar c = 'b'\n"
     "answer((a < 2) \"\" (a <= 0) \"\" (a > 1) \"\" (a >= 1) \"\" (a == 1) \"\" (a != 1) \"\" (c > 'a') \"\" (true == (a == 1)))",
     "truefalsefalsetruetruefalsetruetrue"},
    {"a function that returns a global returns a copy; a call's result goes straight to a variable, an argument or a test",
     "string g = \"a\"\nstring f() {\n    return g\n}\nbool isA(string s) {\n    return s == \"a\"\n}\n"
     "string x = f()\nx = x \"b\"\nif (isA(f())) {\n    answer(g \" \" x \" \" (f()))\n}",
     "a ab a"},
    {"an assignment answers its value; x++ answers the old one; += on a real",
     "int a = 0\nint b = 0\na = b = 3\nint j = a++\nreal r = 1.5\nr += 2\nanswer(a \" \" b \" \" j \" \" r)", "4 3 3 3.5"},
    {"noError records a failing built-in instead of halting; lastError hands it over",
     "noError()\nint n = intOf(\"x\")\nstring e = lastError()\nanswer(e \" \" n)", "intOf: \"x\" is not an integer 0"},
    {"halt ends the run; what follows does not run", "answer(\"a\")\nhalt\nanswer(\"b\")", "a"},
    {"pragma runLim 0 lifts the limit",
     "pragma runLim, 0\nint i = 0\nwhile (i < 1100000) i++\nanswer(i \"\")", "1100000"},
};

// Needs no state of its own: the harness shares one library of built-ins between all rows, and
// everything else is made for each run.
class LanguageTest : public ::testing::TestWithParam<Case> {};

// A CompileError or RuntimeError is not caught here, so it leaves the test body and GoogleTest
// reports the row as failed with it. `halt` is no error: RunScript returns normally with what was
// answered up to then. The source is printed on a mismatch because the test's name carries only a
// number.
TEST_P(LanguageTest, AnswersAsDxlDoes) { EXPECT_EQ(RunScript(GetParam().source), GetParam().answer) << GetParam().source; }

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTest, ::testing::ValuesIn(kCases), [](const auto& param) {
    // GoogleTest allows only letters, digits and underscores in these names, so the sentence in
    // `name` cannot serve. The index counts from 0, and a row inserted in the middle renumbers
    // those after it.
    return "Case" + std::to_string(param.index);
});

}  // namespace
}  // namespace torvik::sim::dxl::testing
