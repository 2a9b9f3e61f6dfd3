// Building documents and saving them: escaping, the XML declaration, raw control characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/Error.h"
#include "platform/Xml.h"
#include "platform_xml/XmlTestFiles.h"

namespace {

using torvik::platform::CreateXmlDocument;

using XmlSaveTest = XmlFilesTest;

// Builds small trees node by node, saves them and compares the exact bytes, then mostly loads the
// file again to see that the value survives the round trip. Text and attribute values follow
// different escaping rules, so each has its own test. The last two tests cover refusals, where
// saving and building throw torvik::Error, unlike loading, which returns false.
TEST_F(XmlSaveTest, LinkFileHasNoDeclarationAndKeepsSpecialCharacters) {
    const std::string modulePath = "/R&D/<Draft> \"System\" 'Reqs' > 1";
    auto doc = CreateXmlDocument();
    auto root = doc->CreateElement("DoorsConnection");
    doc->SetDocumentElement(root);
    auto modelPath = doc->CreateElement("ModelPath");
    root->AppendChild(modelPath);
    modelPath->SetText(modulePath);
    doc->Save(PathOf("link.xml"));

    EXPECT_EQ(ReadBytes(PathOf("link.xml")),
              "<DoorsConnection><ModelPath>/R&amp;D/&lt;Draft&gt; \"System\" 'Reqs' &gt; 1"
              "</ModelPath></DoorsConnection>");
    auto reread = CreateXmlDocument();
    ASSERT_TRUE(reread->Load(PathOf("link.xml")));
    EXPECT_EQ(reread->SelectSingleNode("DoorsConnection/ModelPath")->Text(), modulePath);
}

TEST_F(XmlSaveTest, DeclarationComesFirstAndAttributesKeepTheirOrderAndValue) {
    // The tab, CR and LF have to be written as character references, because a parser turns raw
    // ones in an attribute value into blanks.
    const std::string name = "A & \"B\" <'C'>\tD\r\nE";
    auto doc = CreateXmlDocument();
    auto root = doc->CreateElement("DoorsModule");
    doc->SetDocumentElement(root);
    // It is appended after the root but must be saved ahead of it, followed by CR LF.
    doc->AppendProcessingInstruction("xml", "version='1.0' encoding='UTF-8'");
    auto attribute = doc->CreateElement("Attribute");
    attribute->SetAttribute("Name", "placeholder");
    attribute->SetAttribute("ID", "12");
    // Setting Name again replaces the placeholder where it stands, so Name still precedes ID in
    // the output.
    attribute->SetAttribute("Name", name);
    root->AppendChild(attribute);
    doc->Save(PathOf("export.xml"));

    EXPECT_EQ(ReadBytes(PathOf("export.xml")),
              "<?xml version='1.0' encoding='UTF-8'?>\r\n<DoorsModule><Attribute "
              "Name=\"A &amp; &quot;B&quot; &lt;'C'&gt;&#9;D&#13;&#10;E\" ID=\"12\"/></DoorsModule>");
    auto reread = CreateXmlDocument();
    ASSERT_TRUE(reread->Load(PathOf("export.xml")));
    EXPECT_EQ(reread->SelectSingleNode("DoorsModule/Attribute")->GetAttribute("Name"), name);
}

TEST_F(XmlSaveTest, TextKeepsCarriageReturnsAndLeavesControlCharactersRaw) {
    auto doc = CreateXmlDocument();
    doc->SetDocumentElement(doc->CreateElement("a"));
    // A raw CR LF would be read back as LF, so the round trip succeeds only if the CR is written
    // in escaped form.
    doc->DocumentElement()->SetText("line\r\nnext");
    doc->Save(PathOf("cr.xml"));
    auto reread = CreateXmlDocument();
    ASSERT_TRUE(reread->Load(PathOf("cr.xml")));
    EXPECT_EQ(reread->DocumentElement()->Text(), "line\r\nnext");

    // A value that XML cannot hold is written as it is, so that the reader rejects the file.
    doc->DocumentElement()->SetText("a\x01z");
    doc->Save(PathOf("soh.xml"));
    EXPECT_EQ(ReadBytes(PathOf("soh.xml")), "<a>a\x01z</a>");
    EXPECT_FALSE(reread->Load(PathOf("soh.xml")));
}

TEST_F(XmlSaveTest, UnwritableFileThrows) {
    auto doc = CreateXmlDocument();
    doc->SetDocumentElement(doc->CreateElement("a"));
    EXPECT_THROW(doc->Save(PathOf("missing-folder/a.xml")), torvik::Error);
    EXPECT_THROW(doc->Save(PathOf("")), torvik::Error);
}

// Since b is already a child of a, appending a to b would close a cycle, as would appending a to
// itself. A node from another document is refused as well, and "?>" inside the data would end the
// processing instruction early.
TEST(XmlBuildTest, InvalidNamesAndMovesAreRefused) {
    auto doc = CreateXmlDocument();
    auto other = CreateXmlDocument();
    auto a = doc->CreateElement("a");
    auto b = doc->CreateElement("b");
    a->AppendChild(b);
    EXPECT_THROW(doc->CreateElement("two words"), torvik::Error);
    EXPECT_THROW(a->SetAttribute("1st", "x"), torvik::Error);
    EXPECT_THROW(b->AppendChild(a), torvik::Error);
    EXPECT_THROW(a->AppendChild(a), torvik::Error);
    EXPECT_THROW(a->AppendChild(other->CreateElement("c")), torvik::Error);
    EXPECT_THROW(doc->AppendProcessingInstruction("xml", "version='1.0'?>"), torvik::Error);
}

}  // namespace
