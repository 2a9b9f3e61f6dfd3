// Module-sized documents: 100,000 objects are read, walked and selected from in linear time,
// and a 100,000-deep tree is saved and freed without exhausting the stack.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/Xml.h"
#include "platform_xml/XmlTestFiles.h"

namespace {

using torvik::platform::CreateXmlDocument;

constexpr int kObjects = 100000;

// Far above the linear cost even in a sanitised debug build, far below a quadratic one.
constexpr auto kLinearBound = std::chrono::seconds(60);

using XmlScaleTest = XmlFilesTest;

TEST_F(XmlScaleTest, LargeExportIsWalkedInLinearTime) {
    std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<DoorsModule><Attributes/><Objects>\n";
    for (int i = 1; i <= kObjects; ++i) {
        const std::string n = std::to_string(i);
        text += "  <Object><a0>" + n + "</a0><a1>REQ-" + n + "</a1><a4>Text of " + n +
                " &amp; more</a4><a12>" + n + "</a12></Object>\n";
    }
    text += "</Objects></DoorsModule>\n";
    const std::string path = WriteBytes("big.xml", text);

    const auto start = std::chrono::steady_clock::now();
    auto doc = CreateXmlDocument();
    ASSERT_TRUE(doc->Load(path)) << doc->ParseError().reason;
    auto objects = doc->SelectSingleNode("DoorsModule/Objects");
    ASSERT_EQ(objects->ChildNodeCount(), kObjects);
    int checked = 0;
    for (const auto& object : objects->ChildElements()) {
        const std::string n = std::to_string(++checked);
        ASSERT_EQ(object->SelectSingleNode("a12")->Text(), n);
        ASSERT_EQ(object->SelectSingleNode("a4")->Text(), "Text of " + n + " & more");
        ASSERT_EQ(object->SelectSingleNode("a7"), nullptr);
    }
    EXPECT_EQ(checked, kObjects);
    EXPECT_EQ(doc->SelectNodes("//Object[a1] | //Object[A1] | //object[a1]").size(),
              static_cast<std::size_t>(kObjects));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLinearBound);
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The file is read as the parser goes, so a value beyond the parser's limit ends the load long
// before the file is in memory.
TEST_F(XmlScaleTest, FileWithAHugeAttributeValueIsRefusedWithoutReadingItWhole) {
    constexpr std::size_t kFileBytes = 300u << 20;
    const std::string path = PathOf("huge-attribute.xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<DoorsModule><Attributes><Attribute Name=\"";
        const std::string chunk(1 << 20, 'x');
        for (std::size_t written = 0; written < kFileBytes; written += chunk.size()) out << chunk;
        out << "\" ID=\"0\"/></Attributes></DoorsModule>";
    }
    const long before = PeakResidentKilobytes();
    auto doc = CreateXmlDocument();
    EXPECT_FALSE(doc->Load(path));
    EXPECT_NE(doc->ParseError().reason, "");
    EXPECT_LT(PeakResidentKilobytes() - before, 100L << 10) << "kilobytes";
}

TEST_F(XmlScaleTest, DeepTreeIsSavedAndFreed) {
    {
        auto doc = CreateXmlDocument();
        auto node = doc->CreateElement("n");
        doc->SetDocumentElement(node);
        for (int i = 0; i < kObjects; ++i) {
            auto child = doc->CreateElement("n");
            node->AppendChild(child);
            node = child;
        }
        node->SetText("leaf");
        doc->Save(PathOf("deep.xml"));
        EXPECT_EQ(doc->DocumentElement()->Text(), "leaf");
    }
    std::string expected;
    for (int i = 0; i <= kObjects; ++i) expected += "<n>";
    expected += "leaf";
    for (int i = 0; i <= kObjects; ++i) expected += "</n>";
    EXPECT_TRUE(ReadBytes(PathOf("deep.xml")) == expected);
}

}  // namespace
