/*
 * Wraps MSXML nodes for the platform's XML interface, turning COM strings into std::string and
 * failed calls into thrown errors. A method works on the node its wrapper holds, and a node it
 * finds is returned in a new wrapper, so two wrappers may stand for one node and comparing their
 * pointers does not tell nodes apart. The selection functions take a bare DOM node, and nodes
 * handed in by a caller get back to MSXML through NodeOf.
 */
#include "platform/win32/MsxmlNode.h"

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

namespace {

// Serves writing only: setting an attribute on a text or comment node throws, while GetAttribute
// answers nullopt for the same node.
ComPtr<IXMLDOMElement> AsElement(IXMLDOMNode& node, const char* operation) {
    ComPtr<IXMLDOMElement> element;
    if (FAILED(node.QueryInterface(IID_PPV_ARGS(element.GetAddressOf()))))
        throw Error(static_cast<std::uint32_t>(E_NOINTERFACE), operation, "Only an element has attributes");
    return element;
}

ComPtr<IXMLDOMNodeList> ChildNodes(IXMLDOMNode& node) {
    ComPtr<IXMLDOMNodeList> children;
    CheckDom(node.get_childNodes(children.GetAddressOf()), "XmlNode.ChildNodes");
    return children;
}

}  // namespace

void CheckDom(HRESULT result, const char* operation) {
    // Success codes other than S_OK pass, such as the S_FALSE of a selection that matches nothing;
    // SelectSingle then finds its pointer empty and returns nullptr.
    if (FAILED(result)) throw ErrorFromHResult(result, operation);
}

IXMLDOMNode& NodeOf(const platform::XmlNodePtr& node, const char* operation) {
    // The cast of an empty pointer gives null too, so a missing node is refused like a foreign
    // one. The reference returned is borrowed: the caller's pointer must keep the wrapper alive
    // while it is used.
    auto* own = dynamic_cast<MsxmlNode*>(node.get());
    if (!own) throw Error(static_cast<std::uint32_t>(E_INVALIDARG), operation, "The node is not a node of this DOM");
    return *own->Get();
}

platform::XmlNodePtr SelectSingle(IXMLDOMNode& from, const std::string& xpath) {
    ComPtr<IXMLDOMNode> found;
    CheckDom(from.selectSingleNode(Bstr(xpath).Get(), found.GetAddressOf()), "XmlNode.SelectSingleNode");
    return found ? std::make_shared<MsxmlNode>(std::move(found)) : nullptr;
}

std::vector<platform::XmlNodePtr> SelectAll(IXMLDOMNode& from, const std::string& xpath) {
    ComPtr<IXMLDOMNodeList> list;
    CheckDom(from.selectNodes(Bstr(xpath).Get(), list.GetAddressOf()), "XmlNode.SelectNodes");
    long length = 0;
    CheckDom(list->get_length(&length), "XmlNode.SelectNodes");
    std::vector<platform::XmlNodePtr> nodes;
    nodes.reserve(static_cast<std::size_t>(length));
    for (long index = 0; index < length; ++index) {
        ComPtr<IXMLDOMNode> node;
        CheckDom(list->get_item(index, node.GetAddressOf()), "XmlNode.SelectNodes");
        nodes.push_back(std::make_shared<MsxmlNode>(std::move(node)));
    }
    return nodes;
}

std::string MsxmlNode::Name() {
    Bstr name;
    CheckDom(node_->get_nodeName(name.Out()), "XmlNode.Name");
    return TextOf(name.Get());
}

std::string MsxmlNode::Text() {
    Bstr text;
    CheckDom(node_->get_text(text.Out()), "XmlNode.Text");
    return TextOf(text.Get());
}

void MsxmlNode::SetText(const std::string& text) { CheckDom(node_->put_text(Bstr(text).Get()), "XmlNode.SetText"); }

std::optional<std::string> MsxmlNode::GetAttribute(const std::string& name) {
    ComPtr<IXMLDOMElement> element;
    if (FAILED(node_->QueryInterface(IID_PPV_ARGS(element.GetAddressOf()))))
        return std::nullopt;
    VariantValue value;
    CheckDom(element->getAttribute(Bstr(name).Get(), value.Out()), "XmlNode.GetAttribute");
    if (value.Get().vt != VT_BSTR) return std::nullopt;  // VT_NULL: no such attribute
    return TextOf(value.Get().bstrVal);
}

void MsxmlNode::SetAttribute(const std::string& name, const std::string& value) {
    // The temporary element pointer lives until the end of the whole statement, so it outlasts the
    // call made through it.
    CheckDom(AsElement(*node_.Get(), "XmlNode.SetAttribute")->setAttribute(Bstr(name).Get(), VariantValue(value).Get()),
             "XmlNode.SetAttribute");
}

std::vector<platform::XmlNodePtr> MsxmlNode::ChildElements() {
    ComPtr<IXMLDOMNodeList> children = ChildNodes(*node_.Get());
    std::vector<platform::XmlNodePtr> elements;
    // The list is walked with nextNode: reading by index is slow in some DOMs.
    for (;;) {
        ComPtr<IXMLDOMNode> child;
        // Past the last child nextNode returns S_FALSE, which is no failure code, so the test is
        // for S_OK itself.
        if (children->nextNode(child.GetAddressOf()) != S_OK || !child) return elements;
        DOMNodeType type = NODE_INVALID;
        CheckDom(child->get_nodeType(&type), "XmlNode.ChildElements");
        if (type == NODE_ELEMENT) elements.push_back(std::make_shared<MsxmlNode>(std::move(child)));
    }
}

// Counts text, comments and instructions as well as elements: an element holding a text and one
// child element gives 2, where ChildElements returns a single node.
int MsxmlNode::ChildNodeCount() {
    long length = 0;
    CheckDom(ChildNodes(*node_.Get())->get_length(&length), "XmlNode.ChildNodeCount");
    return static_cast<int>(length);
}

// A child that already has a parent is moved here, not copied, as the DOM defines appending.
void MsxmlNode::AppendChild(const platform::XmlNodePtr& child) {
    CheckDom(node_->appendChild(&NodeOf(child, "XmlNode.AppendChild"), nullptr), "XmlNode.AppendChild");
}

platform::XmlNodePtr MsxmlNode::SelectSingleNode(const std::string& xpath) { return SelectSingle(*node_.Get(), xpath); }

std::vector<platform::XmlNodePtr> MsxmlNode::SelectNodes(const std::string& xpath) {
    return SelectAll(*node_.Get(), xpath);
}

}  // namespace torvik::win32
