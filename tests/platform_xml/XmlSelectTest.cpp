// XPath selection from the document and relative to a node, and its errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Xml.h"

namespace {

using torvik::platform::CreateXmlDocument;
using torvik::platform::XmlDocument;
using torvik::platform::XmlNodePtr;

// Runs XPath expressions on small parsed texts and checks which nodes come back and in what order.
// The sample gives its second Object no a4, so that a lookup can miss, and its attribute IDs 0, 1
// and 4 match the element names a0, a1 and a4. A path that finds nothing yields a null node or an
// empty list, while an expression that cannot be evaluated to nodes throws.
const char* const kExport =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<DoorsModule><Attributes>"
    "<Attribute Name=\"Absolute Number\" ID=\"0\"/><Attribute Name=\"Object Identifier\" ID=\"1\"/>"
    "<Attribute Name=\"Object Text\" ID=\"4\"/></Attributes>"
    "<Objects><Object><a0>1</a0><a1>REQ-1</a1><a4>First</a4></Object>"
    "<Object><a0>2</a0><a1>REQ-2</a1></Object></Objects></DoorsModule>";

// Uses EXPECT because the ASSERT macros need a function returning void. A failed parse is
// therefore recorded, but the test goes on with a document that has no root.
std::unique_ptr<XmlDocument> Parsed(const std::string& text) {
    auto doc = CreateXmlDocument();
    EXPECT_TRUE(doc->LoadXml(text)) << doc->ParseError().reason;
    return doc;
}

std::vector<std::string> Texts(const std::vector<XmlNodePtr>& nodes) {
    std::vector<std::string> texts;
    for (const auto& node : nodes) texts.push_back(node->Text());
    return texts;
}

TEST(XmlSelectTest, PathsRelativeToTheDocumentAndToANode) {
    auto doc = Parsed(kExport);
    auto attributes = doc->SelectSingleNode("DoorsModule/Attributes");
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->Name(), "Attributes");

    auto text = attributes->SelectSingleNode("Attribute[@Name=\"Object Text\"]");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetAttribute("ID"), "4");
    // A missing attribute is nullopt, which keeps it distinct from one that is present with an
    // empty value.
    EXPECT_EQ(text->GetAttribute("Missing"), std::nullopt);
    EXPECT_EQ(attributes->SelectSingleNode("Attribute[@Name=\"object text\"]"), nullptr);
    // A relative path on the document starts above the root element, so it has to begin with
    // DoorsModule.
    EXPECT_EQ(doc->SelectSingleNode("Attributes"), nullptr);

    auto objects = doc->SelectSingleNode("DoorsModule/Objects")->ChildElements();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->SelectSingleNode("a4")->Text(), "First");
    EXPECT_EQ(objects[1]->SelectSingleNode("a4"), nullptr);
    // An absolute path from a node searches the whole document, in document order.
    EXPECT_EQ(Texts(objects[1]->SelectNodes("//a1")), (std::vector<std::string>{"REQ-1", "REQ-2"}));
    EXPECT_EQ(Texts(doc->SelectNodes("DoorsModule/Objects/Object/a0")),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(doc->SelectNodes("DoorsModule/Nothing").empty());
}

// XPath compares names and values by exact case, so each spelling of the column needs its own
// test. Of the five rows, the second has another value and the fifth has the value in lower case,
// which leaves 10, 11 and 12. The single condition with "or" and the union of three paths must
// give the same rows in the same order.
TEST(XmlSelectTest, RowsOfAnyColumnCaseAreUnitedInDocumentOrder) {
    auto doc = Parsed(
        "<OVDATA><Dataset_0><Data>"
        "<Row><Object_ID>10</Object_ID><Property>Object Identifier</Property></Row>"
        "<Row><Object_ID>10</Object_ID><Property>Other</Property></Row>"
        "<Row><OBJECT_ID>11</OBJECT_ID><PROPERTY>Object Identifier</PROPERTY></Row>"
        "<Row><object_id>12</object_id><property>Object Identifier</property></Row>"
        "<Row><Object_ID>13</Object_ID><property>object identifier</property></Row>"
        "</Data></Dataset_0></OVDATA>");
    auto data = doc->SelectSingleNode("OVDATA/Dataset_0/Data");
    ASSERT_NE(data, nullptr);
    for (const char* xpath :
         {"//Row[Property = \"Object Identifier\" or PROPERTY = \"Object Identifier\" or "
          "property = \"Object Identifier\"]",
          "//Row[Property = \"Object Identifier\"] | //Row[PROPERTY = \"Object Identifier\"] | "
          "//Row[property = \"Object Identifier\"]"}) {
        SCOPED_TRACE(xpath);
        auto rows = data->SelectNodes(xpath);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0]->ChildElements()[0]->Text(), "10");
        EXPECT_EQ(rows[1]->SelectSingleNode("OBJECT_ID")->Text(), "11");
        // The row's text joins both of its children without a separator: "12" and "Object
        // Identifier".
        EXPECT_EQ(rows[2]->Text(), "12Object Identifier");
    }
}

// The expressions fail in different ways: broken syntax, count() yielding a number instead of
// nodes, an unknown function and a prefix bound to no namespace. All must end in the same kind of
// error, through both selection methods and with nothing printed.
TEST(XmlSelectTest, InvalidExpressionsThrowWithTheExpressionNamed) {
    auto doc = Parsed(kExport);
    auto root = doc->DocumentElement();
    for (const char* xpath : {"DoorsModule/[", "Attribute[@Name=", "", "count(//Object)", "nosuch(1)",
                              "p:Object"}) {
        SCOPED_TRACE(xpath);
        ::testing::internal::CaptureStderr();
        try {
            root->SelectNodes(xpath);
            // Reached only if no exception came, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const torvik::Error& error) {
            EXPECT_NE(error.Number(), 0u);
            EXPECT_NE(error.Description().find(std::string("\"") + xpath + "\""), std::string::npos)
                << error.Description();
        }
        EXPECT_THROW(doc->SelectSingleNode(xpath), torvik::Error);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace
