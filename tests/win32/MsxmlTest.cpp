// The XML DOM over MSXML: XPath, parse errors, no DTD, files and saving.
#include <gtest/gtest.h>

#include <objbase.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Xml.h"

namespace torvik::platform {
namespace {

class Msxml : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TORVIK_EXPECT_NO_MSXML")) GTEST_SKIP() << "MSXML is switched off for this run";
        CoInitialize(nullptr);
        document_ = CreateXmlDocument();
    }
    void TearDown() override {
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
    document_->AppendProcessingInstruction("xml", "version=\"1.0\"");
    XmlNodePtr path = document_->CreateElement("ModelPath");
    path->SetText("/Project/M\xC3\xB6" "dule & <1>");
    root->AppendChild(path);
    root->SetAttribute("kind", "link");
    const std::string file = TempFile("torvik-link.xml");
    document_->Save(file);

    std::unique_ptr<XmlDocument> reread = CreateXmlDocument();
    ASSERT_TRUE(reread->Load(file));
    EXPECT_EQ(reread->SelectSingleNode("DoorsConnection/ModelPath")->Text(), "/Project/M\xC3\xB6" "dule & <1>");
    EXPECT_EQ(reread->DocumentElement()->GetAttribute("kind"), "link");
    EXPECT_EQ(reread->DocumentElement()->GetAttribute("missing"), std::nullopt);
    std::filesystem::remove(std::filesystem::u8path(file));
}

TEST_F(Msxml, AFailedParseFillsTheErrorRecord) {
    EXPECT_FALSE(document_->LoadXml("<a><b></a>"));
    const XmlParseError error = document_->ParseError();
    EXPECT_NE(error.errorCode, 0);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_EQ(document_->DocumentElement(), nullptr);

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
    void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
        events += "<" + std::string(name);
        for (const auto& [attribute, value] : attributes) events += " " + std::string(attribute) + "=" + std::string(value);
        events += ">";
    }
    void EndElement() override { events += "</>"; }
    void Characters(std::string_view text) override { events += std::string(text); }
    std::string events;
};

TEST_F(Msxml, OnePassReaderHandsOverElementsAttributesAndTextInOrder) {
    Recorder recorder;
    platform::XmlParseError error;
    ASSERT_TRUE(platform::ReadXmlText("<r a=\"1\" b=\"&amp;\"><s>x&lt;y</s>tail<e/></r>", recorder, error));
    EXPECT_EQ(recorder.events, "<r a=1 b=&><s>x<y</>tail<e></></>");
    Recorder broken;
    EXPECT_FALSE(platform::ReadXmlText("<r><s></r>", broken, error));
    EXPECT_NE(error.errorCode, 0);
    EXPECT_FALSE(platform::ReadXmlText("<!DOCTYPE r><r/>", broken, error));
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
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(document_->SelectNodes("Module/Objects/Object").size(), 10000u);
    std::cout << "Loading " << text.size() / 1024 << " KiB with 10,000 objects: " << seconds << " s\n";
    EXPECT_LT(seconds, 10.0);
    std::filesystem::remove(std::filesystem::u8path(file));
}

TEST(MissingMsxml, TheDomSaysWhatIsMissing) {
    if (!std::getenv("TORVIK_EXPECT_NO_MSXML")) GTEST_SKIP() << "MSXML is there in this run";
    CoInitialize(nullptr);
    try {
        CreateXmlDocument();
        ADD_FAILURE() << "a DOM was made without MSXML";
    } catch (const Error& error) {
        EXPECT_NE(error.Description().find("MSXML2.DOMDocument"), std::string::npos) << error.Description();
        EXPECT_NE(error.Number(), 0u);
    }
    CoUninitialize();
}

}  // namespace
}  // namespace torvik::platform
