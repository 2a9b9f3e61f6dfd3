// Loading: the parse-error record, unreadable files, and which text nodes a load keeps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "platform/Xml.h"
#include "platform_xml/XmlTestFiles.h"

namespace {

using torvik::platform::CreateXmlDocument;
using torvik::platform::XmlParseError;

// Lines and positions in a line are 1-based, the latter counted in characters; the file
// position is the 0-based byte offset of the rejected character.
struct RejectedByte {
    const char* label;
    std::string bytes;
    int line;
    int linePos;
    int filePos;
};

// googletest finds this overload by argument type and uses it in failure messages; without it, it
// would print the raw bytes of the struct.
void PrintTo(const RejectedByte& c, std::ostream* out) { *out << c.label; }

class XmlParseErrorTest : public XmlFilesTest, public ::testing::WithParamInterface<RejectedByte> {};

// One document object serves for both halves: the failed load must fill the record and leave no
// root, and the good load after it must clear the record again.
TEST_P(XmlParseErrorTest, RecordLocatesTheRejectedCharacter) {
    const RejectedByte& c = GetParam();
    auto doc = CreateXmlDocument();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(doc->Load(WriteBytes("export.xml", c.bytes)));
    // The parser must report through the record alone, so anything it prints to stderr fails the
    // test.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const XmlParseError error = doc->ParseError();
    EXPECT_NE(error.errorCode, 0);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.linePos, c.linePos);
    EXPECT_EQ(error.filePos, c.filePos);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_EQ(doc->DocumentElement(), nullptr);

    ASSERT_TRUE(doc->LoadXml("<DoorsModule/>"));
    EXPECT_EQ(doc->ParseError().errorCode, 0);
    EXPECT_EQ(doc->ParseError().reason, "");
}

INSTANTIATE_TEST_SUITE_P(
    ControlCharacters, XmlParseErrorTest,
    ::testing::Values(
        RejectedByte{"SohInContent",
                     "<?xml version='1.0' encoding='UTF-8'?>\n<Objects><Object><a4>ab\x01</a4></Object></Objects>",
                     2, 24, 62},
        RejectedByte{"VerticalTabInAttribute", "<Attribute Name=\"x\x0By\"/>", 1, 19, 18},
        RejectedByte{"AfterMultiByteCharacters", "<a4>\xC3\xA9\xC3\xA9\x01</a4>", 1, 7, 8},
        // Beyond the pieces in which a file is read.
        RejectedByte{"FarIntoTheFile", "<a>\n" + std::string(100000, 'x') + "\x01</a>", 2, 100001, 100004}),
    [](const auto& test) { return std::string(test.param.label); });

// Besides unclosed and mismatched tags, the list has an undefined entity, a prefix bound to no
// namespace and a second root element. The prefix case shows that namespace rules count as errors
// too, not just plain well-formedness.
TEST(XmlLoadTest, RejectsWhatAConformantParserRejects) {
    for (const char* text : {"", "<a>", "<a></b>", "<a>&undefined;</a>", "<p:a/>", "<a/><b/>"}) {
        SCOPED_TRACE(text);
        auto doc = CreateXmlDocument();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(doc->LoadXml(text));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(doc->ParseError().errorCode, 0);
        EXPECT_FALSE(doc->ParseError().reason.empty());
    }
}

TEST_F(XmlFilesTest, UnreadableFileFailsWithAReasonInsteadOfThrowing) {
    for (const std::string& path : {PathOf("absent.xml"), PathOf("")}) {
        SCOPED_TRACE(path);
        auto doc = CreateXmlDocument();
        EXPECT_FALSE(doc->Load(path));
        EXPECT_NE(doc->ParseError().errorCode, 0);
        // The path has to appear in the reason, since the caller gets no exception that could name
        // the file.
        EXPECT_NE(doc->ParseError().reason.find(path), std::string::npos);
        EXPECT_EQ(doc->DocumentElement(), nullptr);
    }
}

struct HostileDocument {
    const char* label;
    // A std::string rather than a C string, because some cases contain NUL bytes that would cut a
    // C string short.
    std::string bytes;
};

void PrintTo(const HostileDocument& c, std::ostream* out) { *out << c.label; }

// Builds well-formed nesting, so that depth alone can be the cause of a refusal: Nested(2) gives
// "<n><n></n></n>".
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<n>";
    for (int i = 0; i < depth; ++i) text += "</n>";
    return text;
}

// Above the parser's limit of 10,000,000 bytes for one attribute value.
const std::string kOversizedValue(10'000'001, 'x');

class XmlHostileFileTest : public XmlFilesTest, public ::testing::WithParamInterface<HostileDocument> {};

// Each is refused with a parse error; none is expanded, fetched, converted or half read.
TEST_P(XmlHostileFileTest, IsRefusedWithAParseError) {
    auto doc = CreateXmlDocument();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(doc->Load(WriteBytes("hostile.xml", GetParam().bytes)));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(doc->ParseError().errorCode, 0);
    EXPECT_FALSE(doc->ParseError().reason.empty());
    EXPECT_EQ(doc->DocumentElement(), nullptr);
}

// Literals with embedded NULs pass their length explicitly, or the string would stop at the first
// one: the UTF-16 text with a mark has 2 + 4 * 2 = 10 bytes, the one without has 8 * 2 = 16. In
// InvalidUtf8 the lead byte C3 needs a continuation byte from 80 to BF, and 28 is not one.
// ExternalSubsetOnly uses no entity, so the declaration by itself must be enough for a refusal.
INSTANTIATE_TEST_SUITE_P(
    Hostile, XmlHostileFileTest,
    ::testing::Values(
        HostileDocument{"InternalSubset", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        HostileDocument{"ExternalEntity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>"},
        HostileDocument{"ExternalSubsetOnly", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>"},
        HostileDocument{"DeclaredUtf7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><a>+AGEAYgBj-</a>"},
        HostileDocument{"DeclaredWindows1252", "<?xml version='1.0' encoding='windows-1252'?><a>\xE9</a>"},
        HostileDocument{"DeclaredUtf16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"},
        HostileDocument{"Utf16ByteOrderMark", std::string("\xFF\xFE<\0a\0/\0>\0", 10)},
        HostileDocument{"Utf16WithoutMark", std::string("<\0?\0x\0m\0l\0 \0?\0>\0", 16)},
        HostileDocument{"InvalidUtf8", "<a>\xC3\x28</a>"},
        HostileDocument{"NulByte", std::string("<a>x\0y</a>", 10)},
        HostileDocument{"NestedTooDeep", Nested(100000)},
        HostileDocument{"OversizedAttribute", "<a v=\"" + kOversizedValue + "\"/>"}),
    [](const auto& test) { return std::string(test.param.label); });

// The encoding name may vary in case and hyphen, and a byte order mark may stand before a
// declaration or replace it. The text is compared exactly, so a mark that leaked into the content
// would show.
TEST_F(XmlFilesTest, Utf8IsReadUnderEveryNameAndWithAByteOrderMark) {
    for (const std::string& start : {std::string("<?xml version='1.0' encoding='utf-8'?>"),
                                     std::string("<?xml version=\"1.0\" encoding=\"UTF8\" standalone=\"yes\"?>"),
                                     std::string("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>"),
                                     std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(start);
        auto doc = CreateXmlDocument();
        ASSERT_TRUE(doc->Load(WriteBytes("utf8.xml", start + "<a>\xC3\xA9</a>"))) << doc->ParseError().reason;
        EXPECT_EQ(doc->DocumentElement()->Text(), "\xC3\xA9");
    }
}

// Text in memory skips the check of the declared encoding but not the one for a document type; the
// reason has to say "DTD".
TEST(XmlLoadTest, ADocumentTypeIsRefusedInATextToo) {
    auto doc = CreateXmlDocument();
    EXPECT_FALSE(doc->LoadXml("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"));
    EXPECT_NE(doc->ParseError().reason.find("DTD"), std::string::npos);
}

// ChildNodeCount counts text nodes as well as elements, which is what makes dropped whitespace
// visible. The root keeps its two Object elements, and the second Object keeps just a0. Under
// xml:space="preserve" the blanks on both sides of <a/> stay, so the count is 1 + 1 + 1 = 3.
TEST(XmlLoadTest, WhitespaceOnlyTextIsNotKept) {
    auto doc = CreateXmlDocument();
    ASSERT_TRUE(doc->LoadXml("<Objects>\n  <Object/>\n  <Object> <a0>1</a0> </Object>\n</Objects>"));
    auto root = doc->DocumentElement();
    EXPECT_EQ(root->ChildNodeCount(), 2);
    EXPECT_EQ(root->ChildElements()[1]->ChildNodeCount(), 1);

    ASSERT_TRUE(doc->LoadXml("<r xml:space=\"preserve\"> <a/> </r>"));
    EXPECT_EQ(doc->DocumentElement()->ChildNodeCount(), 3);
}

// Blanks at either end and between the words are kept, so Text() does no trimming. The CR LF comes
// back as a single LF because XML normalises line ends on reading, and the CDATA section joins its
// neighbours without a seam.
TEST(XmlLoadTest, TextIsTheExactConcatenationOfDescendants) {
    auto doc = CreateXmlDocument();
    ASSERT_TRUE(doc->LoadXml("<p>  one <b>two</b><i><u> three</u></i>\r\nfour &amp; <![CDATA[<five>]]> six  </p>"));
    EXPECT_EQ(doc->DocumentElement()->Text(), "  one two three\nfour & <five> six  ");
}

// The shapes that a module export's value elements take: no child, one text, one CDATA
// section, and a text next to a child element.
TEST(XmlLoadTest, TextOfElementsWithOneChildOrNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"<a/>", ""}, {"<a>x &amp; y</a>", "x & y"}, {"<a><![CDATA[<x>]]></a>", "<x>"}, {"<a>x<b>y</b></a>", "xy"}};
    for (const auto& [xml, text] : cases) {
        auto doc = CreateXmlDocument();
        ASSERT_TRUE(doc->LoadXml(xml)) << xml;
        EXPECT_EQ(doc->DocumentElement()->Text(), text) << xml;
    }
}

// The same declaration in a file is refused, as the DeclaredUtf16 case shows; for a string in
// memory it is ignored and the bytes are taken as UTF-8.
TEST(XmlLoadTest, TextIsReadAsUtf8WhateverItsDeclarationSays) {
    auto doc = CreateXmlDocument();
    ASSERT_TRUE(doc->LoadXml("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>"));
    EXPECT_EQ(doc->DocumentElement()->Text(), "\xC3\xA9");
}

}  // namespace
