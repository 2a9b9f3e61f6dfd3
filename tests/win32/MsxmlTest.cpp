// The XML DOM over MSXML: XPath, parse errors, no DTD, files and saving; and the one-pass reader.
#include <gtest/gtest.h>

#include <objbase.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Xml.h"

namespace torvik::platform {
namespace {

// Exercises the XML layer through both of its ways in: a document that is loaded, searched, built
// and saved, and a reader that pushes elements and text to a handler in one pass. Both report bad
// input by returning false with a filled XmlParseError, and the tests hold them to much the same
// refusals. A fixture test gets a fresh document, made after COM starts and dropped before it
// ends. An environment variable picks the run: with it set the fixture tests skip, and only the
// test for a missing MSXML does its work.
class Msxml : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TORVIK_EXPECT_NO_MSXML")) GTEST_SKIP() << "MSXML is switched off for this run";
        CoInitialize(nullptr);
        document_ = CreateXmlDocument();
    }
    void TearDown() override {
        // The document holds COM objects, so it has to go while COM is still up; left to the
        // member's destructor it would be released after CoUninitialize.
        document_.reset();
        CoUninitialize();
    }
    std::string TempFile(const std::string& name) { return TheDesktop().TempFolder() + name; }

    std::unique_ptr<XmlDocument> document_;
};

TEST_F(Msxml, SelectsWithXPath) {
    ASSERT_TRUE(document_->LoadXml(
        "<OVDATA><Dataset_0><Data><Row><Id>1</Id><Name>One</Name></Row><Row><Id>2</Id><Name>Zwei \xC3\xBC</Name>"
        "</Row></Data></Dataset_0></OVDATA>"));
    EXPECT_EQ(document_->SelectNodes("OVDATA/Dataset_0/Data/Row").size(), 2u);
    XmlNodePtr second = document_->SelectSingleNode("//Row[Id='2']/Name");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Text(), "Zwei \xC3\xBC");
    EXPECT_EQ(document_->SelectSingleNode("//Row[Id='3']"), nullptr);
    EXPECT_TRUE(document_->SelectNodes("//Nothing").empty());
    EXPECT_EQ(document_->DocumentElement()->ChildElements().size(), 1u);
}

TEST_F(Msxml, ReadsAndWritesAttributesAndBuildsDocuments) {
    XmlNodePtr root = document_->CreateElement("DoorsConnection");
    document_->SetDocumentElement(root);
    // Added after the root, though XML allows the declaration only at the very start; the reload
    // below succeeds only if it was saved in front.
    document_->AppendProcessingInstruction("xml", "version=\"1.0\"");
    XmlNodePtr path = document_->CreateElement("ModelPath");
    // The literal is split because a hex escape takes as many hex digits as follow: the d of dule
    // would otherwise become part of the second byte. The ampersand and the opening angle bracket
    // must be escaped on saving to come back unchanged.
    path->SetText("/Project/M\xC3\xB6" "dule & <1>");
    root->AppendChild(path);
    root->SetAttribute("kind", "link");
    const std::string file = TempFile("torvik-link.xml");
    document_->Save(file);

    std::unique_ptr<XmlDocument> reread = CreateXmlDocument();
    ASSERT_TRUE(reread->Load(file));
    EXPECT_EQ(reread->SelectSingleNode("DoorsConnection/ModelPath")->Text(), "/Project/M\xC3\xB6" "dule & <1>");
    EXPECT_EQ(reread->DocumentElement()->GetAttribute("kind"), "link");
    // A missing attribute is told apart from an empty one, which would be an empty string.
    EXPECT_EQ(reread->DocumentElement()->GetAttribute("missing"), std::nullopt);
    std::filesystem::remove(std::filesystem::u8path(file));
}

TEST_F(Msxml, AFailedParseFillsTheErrorRecord) {
    EXPECT_FALSE(document_->LoadXml("<a><b></a>"));
    const XmlParseError error = document_->ParseError();
    EXPECT_NE(error.errorCode, 0);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_EQ(document_->DocumentElement(), nullptr);

    // A good load on the same document has to clear the record the failed one left, or callers
    // would see an old error.
    ASSERT_TRUE(document_->LoadXml("<a/>"));
    EXPECT_EQ(document_->ParseError().errorCode, 0);
}

TEST_F(Msxml, AMissingFileIsAFailedLoadNamingTheFile) {
    const std::string missing = TempFile("torvik-no-such-file.xml");
    EXPECT_FALSE(document_->Load(missing));
    EXPECT_NE(document_->ParseError().errorCode, 0);
    EXPECT_NE(document_->ParseError().reason.find(missing), std::string::npos);
}

TEST_F(Msxml, ADocumentTypeIsRefusedWhereverTheDocumentComesFrom) {
    const char* withDtd[] = {
        "<!DOCTYPE r [<!ENTITY e \"expanded\">]><r>&e;</r>",
        "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r/>",
        "\xEF\xBB\xBF<!DOCTYPE r><r/>",
    };
    for (const char* text : withDtd) {
        EXPECT_FALSE(document_->LoadXml(text)) << text;
        EXPECT_NE(document_->ParseError().errorCode, 0);
        const std::string file = TempFile("torvik-dtd.xml");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file; binary mode keeps the bytes as written.
        std::ofstream(std::filesystem::u8path(file), std::ios::binary) << text;
        EXPECT_FALSE(document_->Load(file)) << text;
        EXPECT_EQ(document_->DocumentElement(), nullptr);
        std::filesystem::remove(std::filesystem::u8path(file));
    }
    // The same words as text of the document are only text.
    ASSERT_TRUE(document_->LoadXml("<r>&lt;!DOCTYPE r&gt;</r>"));
    EXPECT_EQ(document_->DocumentElement()->Text(), "<!DOCTYPE r>");
}

// As on the other platform, only UTF-8 is read, with or without its byte-order mark: another
// declared encoding, or one the first bytes show, is refused before the parser converts anything.
TEST_F(Msxml, OnlyUtf8IsRead) {
    // The last case states its length, 10, because it contains zero bytes: built from the bare
    // literal, the string would end before the first one, after three bytes.
    const struct {
        std::string bytes;
        bool reads;
    } cases[] = {
        {"<r>\xC3\xA9</r>", true},
        {"\xEF\xBB\xBF<r>\xC3\xA9</r>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\xA9</r>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xE9</r>", false},
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?><r>+AOk-</r>", false},
        {std::string("\xFF\xFE<\0r\0/\0>\0", 10), false},
    };
    for (const auto& c : cases) {
        const std::string file = TempFile("torvik-encoding.xml");
        std::ofstream(std::filesystem::u8path(file), std::ios::binary) << c.bytes;
        EXPECT_EQ(document_->Load(file), c.reads) << c.bytes;
        if (c.reads) EXPECT_EQ(document_->DocumentElement()->Text(), "\xC3\xA9");
        else EXPECT_NE(document_->ParseError().errorCode, 0);
        std::filesystem::remove(std::filesystem::u8path(file));
    }
}

// The one-pass reader hands over what the DOM holds, in document order, and fails as it fails.
class Recorder : public platform::XmlContentHandler {
public:
    // Flattens the events into one string that a test can compare whole. Values are written
    // unquoted and unescaped, so an expected text shows the characters after entities are
    // resolved.
    void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
        events += "<" + std::string(name);
        for (const auto& [attribute, value] : attributes) events += " " + std::string(attribute) + "=" + std::string(value);
        events += ">";
    }
    void EndElement() override { events += "</>"; }
    // A parser may cut one run of text into several calls; appending them makes the cuts
    // invisible, so the expected strings hold whatever the split.
    void Characters(std::string_view text) override { events += std::string(text); }
    std::string events;
};

TEST_F(Msxml, OnePassReaderHandsOverElementsAttributesAndTextInOrder) {
    // In the second case the attribute is resolved once and no further: the character reference 38
    // gives an ampersand, and the #38; after it stays as text. Its tab becomes a space, as
    // attribute values are normalised. Namespace declarations arrive as ordinary attributes and
    // names keep their prefixes; CDATA arrives as plain text, while comments and processing
    // instructions leave no event.
    const struct {
        const char* text;
        const char* events;
    } cases[] = {
        {"<r a=\"1\" b=\"&amp;\"><s>x&lt;y</s>tail<e/></r>", "<r a=1 b=&><s>x<y</>tail<e></></>"},
        {"<r y=\"&amp;&#38;#38;&lt;&#x41;&quot;\tz\"/>", "<r y=&&#38;<A\" z></>"},
        {"<p:d xmlns:p=\"u\" p:a=\"1\"><p:e/></p:d>", "<p:d xmlns:p=u p:a=1><p:e></></>"},
        {"<r xmlns=\"u\"><s/></r>", "<r xmlns=u><s></></>"},
        // Whitespace is text; CR LF and a lone CR read as LF.
        {"<r> <s>\r\n\xC3\xA9\r</s>\n</r>", "<r> <s>\n\xC3\xA9\n</>\n</>"},
        {"<r><![CDATA[<x>]]><!--c--><?pi d?>&#xE9;</r>", "<r><x>\xC3\xA9</>"},
        {"<r a=\"\xF0\x9F\x98\x80\">\xF0\x9F\x98\x80&#x1F600;</r>", "<r a=\xF0\x9F\x98\x80>\xF0\x9F\x98\x80\xF0\x9F\x98\x80</>"},
        // A text in memory is UTF-8 whatever it declares.
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xC3\xA9</r>", "<r>\xC3\xA9</>"},
        {"<?xml version='1.0' encoding='ucs2' standalone='yes'?><r>\xC3\xA9</r>", "<r>\xC3\xA9</>"},
        {"\xEF\xBB\xBF<r/>", "<r></>"},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        platform::XmlParseError error;
        EXPECT_TRUE(platform::ReadXmlText(c.text, recorder, error)) << c.text << ": " << error.reason;
        EXPECT_EQ(recorder.events, c.events) << c.text;
        EXPECT_EQ(error.errorCode, 0);
    }
}

// A fault ends the reading with its place; the handler has seen the parts before it only.
// (MSXML 3 may place a fault on the line of the part before it, so each fault here is on the
// line of that part; line 0 is not checked.)
TEST_F(Msxml, OnePassReaderRefusesWhatTheDomRefuses) {
    const struct {
        std::string text;
        int line;
        const char* eventsBefore;
    } cases[] = {
        {"<r><s></r>", 1, "<r><s>"},
        {"<a><b>1</b>\n<c></a>", 2, "<a><b>1</>\n<c>"},
        {"<a>\n\n<b>x&bad;</b></a>", 3, "<a>\n\n<b>x"},
        {"<a>", 1, "<a>"},
        {"", 0, ""},
        {"<r>&undefined;</r>", 1, "<r>"},
        {"<p:r/>", 0, ""},
        {"<!DOCTYPE r><r/>", 1, ""},
        {"<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE r [<!ENTITY e \"expanded\">]><r>&e;</r>", 1, ""},
        {"<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r/>", 1, ""},
        {std::string("\xFF\xFE<\0r\0/\0>\0", 10), 1, ""},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        platform::XmlParseError error;
        EXPECT_FALSE(platform::ReadXmlText(c.text, recorder, error)) << c.text;
        EXPECT_NE(error.errorCode, 0) << c.text;
        EXPECT_FALSE(error.reason.empty()) << c.text;
        if (c.line > 0) {
            EXPECT_EQ(error.line, c.line) << c.text << ": " << error.reason;
        }
        // The recorded events must be the beginning of the expected ones, not equal to them, so a
        // fault may be reported before all that came earlier was handed over. For the first case
        // an empty record or the r element alone passes too, but an event beyond the start of s
        // fails.
        EXPECT_TRUE(std::string_view(c.eventsBefore).starts_with(recorder.events)) << c.text << ": " << recorder.events;
    }
}

TEST_F(Msxml, AHandlerExceptionEndsTheReadingAndPassesThrough) {
    struct Throwing final : Recorder {
        void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
            // Thrown before the base class records anything, so the record ends at the x and shows
            // that neither stop nor the element after it got through.
            if (name == "stop") throw std::runtime_error("stopped");
            Recorder::StartElement(name, attributes);
        }
    } handler;
    platform::XmlParseError error;
    EXPECT_THROW(platform::ReadXmlText("<a>x<stop/><after/></a>", handler, error), std::runtime_error);
    EXPECT_EQ(handler.events, "<a>x");
    // A reading cut short by an exception must not spoil the next one, so a plain text follows
    // with a new handler and the same error record.
    Recorder next;
    EXPECT_TRUE(platform::ReadXmlText("<a/>", next, error)) << "the reader is usable again";
}

// A file is read as the DOM loads it: its declared encoding counts, a document type is refused.
TEST_F(Msxml, OnePassReaderReadsFilesWithTheDomsChecks) {
    // The ISO-8859-1 declaration is refused here, though a text in memory with the same
    // declaration is read above. The long comment puts the document type some 10,000 bytes in, so
    // a check of only the first few thousand would miss it. The last case is well formed up to its
    // end tag, which does not match.
    const struct {
        std::string bytes;
        bool reads;
    } cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", false},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false},
        {"<!--" + std::string(10000, 'c') + "-->\n<!DOCTYPE a><a/>", false},
        {"<a>\xC3\xA9</b>", false},
    };
    const std::string file = TempFile("torvik-read.xml");
    for (const auto& c : cases) {
        // Opening for output empties the file, so each case replaces the bytes of the one before
        // and one removal after the loop is enough.
        std::ofstream(std::filesystem::u8path(file), std::ios::binary) << c.bytes;
        Recorder recorder;
        platform::XmlParseError error;
        EXPECT_EQ(platform::ReadXmlFile(file, recorder, error), c.reads) << c.bytes;
        if (c.reads) EXPECT_EQ(recorder.events, "<a>\xC3\xA9</>");
        else EXPECT_NE(error.errorCode, 0) << c.bytes;
    }
    std::filesystem::remove(std::filesystem::u8path(file));
    Recorder recorder;
    platform::XmlParseError error;
    const std::string missing = TempFile("torvik-no-such-file.xml");
    EXPECT_FALSE(platform::ReadXmlFile(missing, recorder, error));
    EXPECT_NE(error.reason.find(missing), std::string::npos) << error.reason;
}

// An attribute value beyond 10,000,000 bytes ends the reading with an error, as on Linux.
TEST_F(Msxml, OnePassReaderRefusesAnAttributeValueBeyondTheLimit) {
    const std::string file = TempFile("torvik-long-value.xml");
    for (const std::size_t length : {std::size_t{1'000'000}, std::size_t{10'000'001}}) {
        std::ofstream(std::filesystem::u8path(file), std::ios::binary) << "<a v=\"" << std::string(length, 'x') << "\"/>";
        Recorder recorder;
        platform::XmlParseError error;
        const bool read = platform::ReadXmlFile(file, recorder, error);
        EXPECT_EQ(read, length < 10'000'000) << length;
        if (!read) {
            EXPECT_NE(error.errorCode, 0);
        }
        EXPECT_EQ(recorder.events.empty(), !read) << length;
    }
    std::filesystem::remove(std::filesystem::u8path(file));
}

// A carriage return that the file writes as a reference (as every DOM saves a value's CR) reads
// as the DOM reads it, although Wine's SAX reader turns it into a line feed; the noncharacters
// that carry it through that reader read as themselves.
TEST_F(Msxml, OnePassFileReaderKeepsTheCarriageReturnsOfTheDom) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"<a>x&#13;\ny&#xD;z&#xd;&#13;</a>", "x\r\ny\rz\r\r"},
        {"<?xml version='1.0'?>\r\n<a>x\r\ny\rz</a>\r\n", "x\ny\nz"},
        {"<a b='&#13;>'><!--&#13;--><![CDATA[&#13;]]>&amp;&#65;&#0000000000065;</a>", "&#13;&AA"},
        {"<a>\xEF\xB7\x90&#xFDD0;&#64977;\xEF\xB7\x91\xEF\xBB\xBF\xEF\xB7\x8F&#13;</a>",
         "\xEF\xB7\x90\xEF\xB7\x90\xEF\xB7\x91\xEF\xB7\x91\xEF\xBB\xBF\xEF\xB7\x8F\r"},
    };
    const std::string file = TempFile("torvik-returns.xml");
    for (const auto& c : cases) {
        std::ofstream(std::filesystem::u8path(file), std::ios::binary) << c.bytes;
        Recorder recorder;
        platform::XmlParseError error;
        ASSERT_TRUE(platform::ReadXmlFile(file, recorder, error)) << c.bytes << ": " << error.reason;
        EXPECT_EQ(recorder.events, "<a" + std::string(c.bytes.find("b='") == std::string::npos ? "" : " b=\r>") + ">" +
                                       c.text + "</>")
            << c.bytes;
    }
    std::filesystem::remove(std::filesystem::u8path(file));
}

// A host's answer for 100,000 objects is read whole, in time, from where it lies. In ASCII: the
// cases above have the other characters, and Wine's MSXML 3 (32-bit) hands over a stray line
// feed before some runs of text that hold them: it looks at the byte before the characters it
// is handed, which for such a run is none of the document's, and takes it for a carriage
// return when it happens to be one.
TEST_F(Msxml, OnePassReaderReadsALargeTextWhole) {
    struct Counter final : platform::XmlContentHandler {
        void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
            // The attribute must equal the count so far, so the count moves only while objects
            // arrive complete and in order: if number 5 were lost or garbled, it would stay at 5
            // to the end and the final check would fail.
            if (name == "Object" && attributes.size() == 1 && attributes[0].second == std::to_string(objects)) ++objects;
        }
        void EndElement() override { ++ends; }
        void Characters(std::string_view text) override { characters += text.size(); }
        int objects = 0;
        int ends = 0;
        std::size_t characters = 0;
    } counter;
    std::string text = "<Objects>";
    std::size_t characters = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string content = "Requirement text number " + std::to_string(i) + " with some words";
        text += "<Object absno=\"" + std::to_string(i) + "\">" + content + "</Object>";
        characters += content.size();
    }
    text += "</Objects>";
    platform::XmlParseError error;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(platform::ReadXmlText(text, counter, error)) << error.reason;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "Reading " << text.size() / 1024 << " KiB with 100,000 objects: " << seconds << " s\n";
    EXPECT_EQ(counter.objects, 100000);
    // One end for each of the 100,000 objects and one for the root around them.
    EXPECT_EQ(counter.ends, 100001);
    EXPECT_EQ(counter.characters, characters);
    EXPECT_LT(seconds, 30.0);
}

// Loading grows linearly with the file: a module export of 10,000 objects.
TEST_F(Msxml, ALargeExportLoadsInTime) {
    std::string text = "<Module><Objects>";
    for (int i = 0; i < 10000; ++i)
        text += "<Object><AbsNo>" + std::to_string(i) + "</AbsNo><Text>Requirement text number " + std::to_string(i) +
                " with some words</Text></Object>";
    text += "</Objects></Module>";
    const std::string file = TempFile("torvik-large.xml");
    std::ofstream(std::filesystem::u8path(file), std::ios::binary) << text;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(document_->Load(file));
    // Taken before the nodes are selected, so the limit covers loading alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(document_->SelectNodes("Module/Objects/Object").size(), 10000u);
    std::cout << "Loading " << text.size() / 1024 << " KiB with 10,000 objects: " << seconds << " s\n";
    EXPECT_LT(seconds, 10.0);
    std::filesystem::remove(std::filesystem::u8path(file));
}

// Stands outside the fixture, whose setup skips in exactly this run and would need MSXML to make
// its document.
TEST(MissingMsxml, TheDomAndTheReaderSayWhatIsMissing) {
    if (!std::getenv("TORVIK_EXPECT_NO_MSXML")) GTEST_SKIP() << "MSXML is there in this run";
    CoInitialize(nullptr);
    // Runs one maker and expects an Error whose description names the missing class. ADD_FAILURE
    // notes a maker that succeeds without ending the test, so the second one is still tried.
    const auto expectMissing = [](const std::function<void()>& make, const std::string& what) {
        try {
            make();
            ADD_FAILURE() << what << " was made without MSXML";
        } catch (const Error& error) {
            EXPECT_NE(error.Description().find(what), std::string::npos) << error.Description();
            EXPECT_NE(error.Number(), 0u);
        }
    };
    expectMissing([] { CreateXmlDocument(); }, "MSXML2.DOMDocument");
    expectMissing(
        [] {
            Recorder recorder;
            XmlParseError error;
            ReadXmlText("<r/>", recorder, error);
        },
        "MSXML2.SAXXMLReader");
    CoUninitialize();
}

}  // namespace
}  // namespace torvik::platform
