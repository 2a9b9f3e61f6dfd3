// Nodes share ownership of their document: they stay usable after the XmlDocument is gone,
// after a new load, and after they were taken out of the tree.
#include <gtest/gtest.h>

#include <string>

#include "platform/Xml.h"

namespace {

using torvik::platform::CreateXmlDocument;
using torvik::platform::XmlNodePtr;

// Each test keeps node handles, ends or replaces what they came from, and then reads through the
// old handles. The ways of replacing are leaving the scope of the document object, loading again,
// SetText and a new root element. Several tests also attach an old node elsewhere, which shows
// that it can still be changed and not just read.
TEST(XmlOwnershipTest, NodeOutlivesItsDocumentObject) {
    XmlNodePtr objects;
    XmlNodePtr created;
    {
        auto doc = CreateXmlDocument();
        ASSERT_TRUE(doc->LoadXml("<DoorsModule><Objects><Object><a1>REQ-1</a1></Object></Objects></DoorsModule>"));
        objects = doc->SelectSingleNode("DoorsModule/Objects");
        created = doc->CreateElement("Loose");
    }
    EXPECT_EQ(objects->SelectSingleNode("Object/a1")->Text(), "REQ-1");
    EXPECT_EQ(objects->SelectSingleNode("/DoorsModule")->Name(), "DoorsModule");
    created->AppendChild(objects);
    EXPECT_EQ(created->Text(), "REQ-1");
}

TEST(XmlOwnershipTest, NodesOfEarlierContentSurviveANewLoad) {
    auto doc = CreateXmlDocument();
    ASSERT_TRUE(doc->LoadXml("<a>first</a>"));
    auto first = doc->DocumentElement();
    ASSERT_TRUE(doc->LoadXml("<b>second</b>"));
    // The failed load discards "second" and leaves no root, yet the handle from two loads back
    // still reads "first".
    EXPECT_FALSE(doc->LoadXml("<broken"));
    EXPECT_EQ(first->Text(), "first");
    EXPECT_EQ(doc->DocumentElement(), nullptr);
}

TEST(XmlOwnershipTest, ReplacedChildrenStayValid) {
    auto doc = CreateXmlDocument();
    ASSERT_TRUE(doc->LoadXml("<r><a>x<b>y</b>z</a></r>"));
    auto a = doc->SelectSingleNode("r/a");
    auto b = a->SelectSingleNode("b");
    auto oldRoot = doc->DocumentElement();

    // One text node takes the place of x, <b> and z, and the markup characters in it stay plain
    // text.
    a->SetText("new & <text>");
    EXPECT_EQ(a->ChildNodeCount(), 1);
    EXPECT_EQ(a->Text(), "new & <text>");
    EXPECT_EQ(b->Text(), "y");

    doc->SetDocumentElement(doc->CreateElement("fresh"));
    EXPECT_EQ(doc->DocumentElement()->Name(), "fresh");
    EXPECT_EQ(oldRoot->Text(), "new & <text>");
    doc->DocumentElement()->AppendChild(b);
    EXPECT_EQ(doc->SelectSingleNode("fresh/b")->Text(), "y");
}

}  // namespace
