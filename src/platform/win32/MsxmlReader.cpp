// The one-pass reader on Windows: the document is loaded by the DOM over MSXML (so it is read
// with the same checks as every other document) and walked once, handing its elements and text
// to the handler in document order. It holds the document while it walks, unlike the streaming
// reader of the other platform; the handler sees the same parts.
#include <windows.h>
#include <msxml2.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Xml.h"
#include "platform/win32/MsxmlLoad.h"
#include "platform/win32/MsxmlNode.h"
#include "platform/win32/com/Bstr.h"

namespace torvik::win32 {
namespace {

using Microsoft::WRL::ComPtr;

std::string NodeName(IXMLDOMNode& node) {
    Bstr name;
    CheckDom(node.get_nodeName(name.Out()), "ReadXml");
    return TextOf(name.Get());
}

std::string NodeText(IXMLDOMNode& node) {
    Bstr text;
    CheckDom(node.get_text(text.Out()), "ReadXml");
    return TextOf(text.Get());
}

void StartElement(IXMLDOMNode& element, platform::XmlContentHandler& handler) {
    std::vector<std::pair<std::string, std::string>> texts;
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    if (SUCCEEDED(element.get_attributes(attributes.GetAddressOf())) && attributes) {
        long count = 0;
        CheckDom(attributes->get_length(&count), "ReadXml");
        for (long i = 0; i < count; ++i) {
            ComPtr<IXMLDOMNode> attribute;
            CheckDom(attributes->get_item(i, attribute.GetAddressOf()), "ReadXml");
            texts.emplace_back(NodeName(*attribute.Get()), NodeText(*attribute.Get()));
        }
    }
    platform::XmlAttributes views;
    for (const auto& [name, value] : texts) views.emplace_back(name, value);
    handler.StartElement(NodeName(element), views);
}

ComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode& node) {
    ComPtr<IXMLDOMNode> child;
    CheckDom(node.get_firstChild(child.GetAddressOf()), "ReadXml");
    return child;
}

ComPtr<IXMLDOMNode> NextSibling(IXMLDOMNode& node) {
    ComPtr<IXMLDOMNode> sibling;
    CheckDom(node.get_nextSibling(sibling.GetAddressOf()), "ReadXml");
    return sibling;
}

// Depth first, without recursion: down into each element, then along its siblings, up again
// when a level ends.
void Walk(IXMLDOMNode& root, platform::XmlContentHandler& handler) {
    StartElement(root, handler);
    std::vector<ComPtr<IXMLDOMNode>> open{ComPtr<IXMLDOMNode>(&root)};
    ComPtr<IXMLDOMNode> node = FirstChild(root);
    while (!open.empty()) {
        if (!node) {
            handler.EndElement();
            node = NextSibling(*open.back().Get());
            open.pop_back();
            continue;
        }
        DOMNodeType type = NODE_INVALID;
        CheckDom(node->get_nodeType(&type), "ReadXml");
        if (type == NODE_ELEMENT) {
            StartElement(*node.Get(), handler);
            open.push_back(node);
            node = FirstChild(*node.Get());
            continue;
        }
        if (type == NODE_TEXT || type == NODE_CDATA_SECTION) handler.Characters(NodeText(*node.Get()));
        node = NextSibling(*node.Get());
    }
}

bool Read(const std::string& source, bool isFile, platform::XmlContentHandler& handler,
          platform::XmlParseError& error) {
    error = {};
    const ComPtr<IXMLDOMDocument2> document = LoadMsxml(source, isFile, error);
    if (!document) return false;
    ComPtr<IXMLDOMElement> root;
    CheckDom(document->get_documentElement(root.GetAddressOf()), "ReadXml");
    if (root) Walk(*root.Get(), handler);
    return true;
}

}  // namespace
}  // namespace torvik::win32

bool torvik::platform::ReadXmlText(std::string_view text, XmlContentHandler& handler, XmlParseError& error) {
    return win32::Read(std::string(text), false, handler, error);
}

bool torvik::platform::ReadXmlFile(const std::string& path, XmlContentHandler& handler, XmlParseError& error) {
    return win32::Read(path, true, handler, error);
}
