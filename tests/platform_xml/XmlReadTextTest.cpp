// The one-pass reader: the parts of a text in document order, and the record of a text that
// is not well-formed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Xml.h"
#include "platform_xml/XmlTestFiles.h"

namespace {

using torvik::platform::ReadXmlFile;
using torvik::platform::ReadXmlText;
using torvik::platform::XmlParseError;

// Writes every part as one token: <name>, </>, and the text pieces of a run joined in quotes.
class Recorder final : public torvik::platform::XmlContentHandler {
public:
    // The views are copied into strings, so the recorded parts do not depend on the parser's
    // buffers. Attributes follow the name in the order received, without quotes: <a x=1>.
    void StartElement(std::string_view name, const torvik::platform::XmlAttributes& attributes) override {
        std::string part = "<" + std::string(name);
        for (const auto& [attribute, value] : attributes)
            part += " " + std::string(attribute) + "=" + std::string(value);
        Add(part + ">");
    }
    void EndElement() override { Add("</>"); }
    void Characters(std::string_view text) override {
        if (inText_) {
            // A run may arrive in several pieces, so a later piece goes in just before the closing
            // quote: "one & " followed by <two> becomes "one & <two>". Comparisons therefore do
            // not depend on where the parser splits text.
            parts.back().insert(parts.back().size() - 1, text);
            return;
        }
        parts.push_back("\"" + std::string(text) + "\"");
        inText_ = true;
    }
    std::vector<std::string> parts;

private:
    void Add(std::string part) {
        parts.push_back(std::move(part));
        // A tag ends the run, so text after it starts a new quoted part.
        inText_ = false;
    }
    // True only while the last entry of parts is a quoted text, which is what makes back() and
    // size() - 1 valid in Characters.
    bool inText_ = false;
};

// In y, &#38;#38; yields an ampersand and then the literal #38;, because the result of a character
// reference is not expanded again. The blank between </> and <p:d> is delivered as text, whereas a
// document load drops it. The namespace declaration arrives as an ordinary attribute, and the
// comment leaves no part.
TEST(XmlReadText, HandsOverElementsAndTextInDocumentOrder) {
    Recorder recorder;
    XmlParseError error;
    ASSERT_TRUE(ReadXmlText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"1\" y=\"&amp;&#38;#38;&lt;&#x41;\"><b>one &amp; <![CDATA[<two>]]>"
                            "</b><c/> <p:d xmlns:p=\"u\">\xC3\xA9\r\n</p:d><!-- note --></a>",
                            recorder, error))
        << error.reason;
    // The declared encoding is ignored: the text is UTF-8; CR LF reads as LF.
    EXPECT_EQ(recorder.parts, (std::vector<std::string>{"<a x=1 y=&&#38;<A>", "<b>", "\"one & <two>\"", "</>", "<c>", "</>",
                                                        "\" \"", "<p:d xmlns:p=u>", "\"\xC3\xA9\n\"", "</>", "</>"}));
    EXPECT_EQ(error.errorCode, 0);
}

TEST(XmlReadText, TextThatIsNotWellFormedIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        int line;
        std::size_t partsBefore;  // what the handler saw before the fault
    };
    const Case cases[] = {
        {"<a><b>1</b>\n<c></a>", 2, 6},
        {"<a>", 1, 1},
        {"", 1, 0},
        {"<a>&undefined;</a>", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Recorder recorder;
        XmlParseError error;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadXmlText(c.text, recorder, error));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(error.errorCode, 0);
        EXPECT_EQ(error.line, c.line);
        EXPECT_FALSE(error.reason.empty());
        EXPECT_LE(recorder.parts.size(), c.partsBefore);
    }
}

// The reader must let the handler's exception out with its type intact, not turn it into a parse
// error record.
TEST(XmlReadText, AHandlerErrorEndsTheReadingAndPassesThrough) {
    struct Throwing final : torvik::platform::XmlContentHandler {
        void StartElement(std::string_view name, const torvik::platform::XmlAttributes&) override {
            if (name == "stop") throw std::runtime_error("stopped");
        }
        void EndElement() override {}
        void Characters(std::string_view) override {}
    } handler;
    XmlParseError error;
    EXPECT_THROW(ReadXmlText("<a><stop/></a>", handler, error), std::runtime_error);
}

// A file is read as a document loads it: its declared encoding counts.
// The reader makes the DOM's checks: UTF-8 only, no document type declaration.
TEST_F(XmlFilesTest, FileInAnotherEncodingOrWithADocumentTypeIsRefusedAndAMissingOneIsNamed) {
    Recorder recorder;
    XmlParseError error;
    ASSERT_TRUE(ReadXmlFile(WriteBytes("utf8.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>"),
                            recorder, error))
        << error.reason;
    EXPECT_EQ(recorder.parts, (std::vector<std::string>{"<a>", "\"\xC3\xA9\"", "</>"}));

    for (const char* refused : {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
                                "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"}) {
        Recorder none;
        EXPECT_FALSE(ReadXmlFile(WriteBytes("refused.xml", refused), none, error)) << refused;
        EXPECT_NE(error.errorCode, 0);
        // The refusal must come before the first callback, so a handler never acts on part of such
        // a file.
        EXPECT_TRUE(none.parts.empty()) << refused;
        // The first text fails here for a different reason: its declaration is ignored in memory,
        // but a lone E9 byte is not valid UTF-8. The second fails for its document type, as it
        // does in a file.
        EXPECT_FALSE(ReadXmlText(refused, none, error)) << refused;
    }
    EXPECT_TRUE(ReadXmlText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", recorder, error))
        << "a text in memory is UTF-8 whatever it declares";

    const std::string missing = PathOf("missing.xml");
    EXPECT_FALSE(ReadXmlFile(missing, recorder, error));
    EXPECT_NE(error.errorCode, 0);
    EXPECT_NE(error.reason.find(missing), std::string::npos) << error.reason;
}

}  // namespace
