// ConvertFromFormat("RTF", ...): rich text into the host's plain notes text.
#include "ModelFixture.h"
#include "platform/Error.h"
#include "sim/host/RtfText.h"

namespace torvik::sim::testing {
namespace {

// Feeds a table of rich text samples to RtfToPlainText and compares the UTF-8 notes text, then
// checks the same conversion through the repository, where an unsupported format name throws. A
// new sample needs just a row in the table. In the rows with text, the expected result ends in CR
// LF even where the source has no closing \par.
struct RtfCase {
    const char* name;
    // Null selects the generated, deeply nested text instead of a literal.
    const char* rtf;
    const char* notes;
};

const RtfCase kCases[] = {
    {"plain words", R"({\rtf1\ansi Hello world})", "Hello world\r\n"},
    {"paragraphs", R"({\rtf1 First\par Second\par})", "First\r\nSecond\r\n"},
    {"line break", R"({\rtf1 a\line b})", "a\r\nb\r\n"},
    {"empty paragraph kept", R"({\rtf1 a\par\par})", "a\r\n\r\n"},
    {"empty document", R"({\rtf1\ansi})", ""},
    {"font and colour tables",
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;}\f0\fs20 Text})",
     "Text\r\n"},
    {"ignorable destinations", R"({\rtf1{\*\generator Writer 5.1;}{\*\unknownthing {x} y}Kept})", "Kept\r\n"},
    {"style sheet and info", R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}Body})", "Body\r\n"},
    {"formatting words dropped", R"({\rtf1\pard\plain\b bold\b0  and {\i italic}\par})", "bold and italic\r\n"},
    {"delimiting blank consumed", R"({\rtf1\f0 x\fs24  y})", "x y\r\n"},
    {"code page 1252", R"({\rtf1 caf\'e9 \'80 \'93q\'94 \'9f})",
     "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xB8\r\n"},
    {"unicode with fallback", R"({\rtf1\uc1 \u8364?, \u-3844?})", "\xE2\x82\xAC, \xEF\x83\xBC\r\n"},
    {"unicode with hex fallback", R"({\rtf1 \u233\'e9x})", "\xC3\xA9x\r\n"},
    {"two-character fallback", R"({\rtf1\uc2 \u8211--x})", "\xE2\x80\x93x\r\n"},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80\r\n"},
    {"escaped literals", R"({\rtf1 a\\b \{c\}})", "a\\b {c}\r\n"},
    {"tab and special characters", R"({\rtf1 a\tab b\emdash c\~d\lquote e\rquote})",
     "a\tb\xE2\x80\x94"
     "c\xC2\xA0"
     "d\xE2\x80\x98"
     "e\xE2\x80\x99\r\n"},
    {"source line breaks ignored", "{\\rtf1 one\r\ntwo\\par\r\nthree}", "onetwo\r\nthree\r\n"},
    {"backslash before a line break is a paragraph", "{\\rtf1 a\\\nb}", "a\r\nb\r\n"},
    {"picture skipped", R"({\rtf1 before{\pict\pngblip 89504e47}after})", "beforeafter\r\n"},
    {"binary data skipped", "{\\rtf1 a{\\*\\blob\\bin3 {}x}b}", "ab\r\n"},
    {"deeply nested groups", nullptr, "deep\r\n"},
};

// At 200000 open groups, a converter that called itself for each group would be likely to run out
// of stack.
std::string DeeplyNested() {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i) rtf += "{\\b ";
    rtf += "deep";
    for (int i = 0; i < 200000; ++i) rtf += "}";
    return rtf + "}";
}

TEST(HostRtfToPlainText, ConvertsRichTextIntoNotesText) {
    for (const RtfCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The null check comes first because a std::string must not be built from a null pointer.
        EXPECT_EQ(RtfToPlainText(c.rtf ? std::string(c.rtf) : DeeplyNested()), c.notes);
    }
}

using HostConvertFromFormat = ModelFixture;

TEST_F(HostConvertFromFormat, ConvertsRtfAndRefusesOtherFormats) {
    EXPECT_EQ(Repo().ConvertFromFormat("RTF", R"({\rtf1 Shall do\par})"), "Shall do\r\n");
    EXPECT_THROW(Repo().ConvertFromFormat("DOCX", "x"), Error);
}

}  // namespace
}  // namespace torvik::sim::testing
