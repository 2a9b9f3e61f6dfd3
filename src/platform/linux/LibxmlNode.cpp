/*
 * Reads, edits and queries one node of a libxml2 tree through raw pointers, with the shared tree
 * held beside each. Edits of an element's or attribute's text take the old children out through
 * the tree, then link a new text node with LinkLastChild; queries run in the tree and come back
 * wrapped. Bad input is thrown as an error that names the calling method, a failed allocation as
 * std::bad_alloc.
 */
#include "platform/linux/LibxmlNode.h"

#include <libxml/parser.h>

#include <climits>

#include "platform/linux/LibxmlError.h"
#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform::libxml {
namespace {

// Matches the name as written, prefix included, not the namespace URI: "a:id" does not find "b:id"
// even if both prefixes stand for one URI. The caller must pass an element, as other node types
// have no properties list.
xmlAttrPtr FindAttribute(xmlNodePtr element, const std::string& name) {
    for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next)
        if (QualifiedName(reinterpret_cast<xmlNodePtr>(attr)) == name) return attr;
    return nullptr;
}

// The text is taken literally, so "a & b" needs no escaping. The node has no parent until the
// caller links it.
xmlNodePtr NewText(xmlDocPtr doc, const std::string& text) {
    xmlNodePtr node = xmlNewDocTextLen(doc, ToXml(text), static_cast<int>(text.size()));
    if (node == nullptr) throw std::bad_alloc();
    return node;
}

// The node itself does not count as its own ancestor, so AppendChild tests that case separately.
bool IsAncestor(xmlNodePtr ancestor, xmlNodePtr node) {
    for (xmlNodePtr up = node->parent; up != nullptr; up = up->parent)
        if (up == ancestor) return true;
    return false;
}

void RequireElement(xmlNodePtr node, const char* source, const char* what) {
    if (node->type != XML_ELEMENT_NODE) ThrowXmlError(source, what);
}

}  // namespace

std::string LibxmlNode::Name() {
    switch (node_->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE: return QualifiedName(node_);
        case XML_TEXT_NODE: return "#text";
        case XML_CDATA_SECTION_NODE: return "#cdata-section";
        case XML_COMMENT_NODE: return "#comment";
        case XML_DOCUMENT_NODE: return "#document";
        default: return FromXml(node_->name);
    }
}

// An element that holds one text node, as nearly every element of a module export does, is
// read straight from that node: xmlNodeGetContent would build and copy a buffer for it.
std::string LibxmlNode::Text() {
    if (node_->type == XML_ELEMENT_NODE) {
        const xmlNodePtr child = node_->children;
        if (child == nullptr) return {};
        if (child->next == nullptr && (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE))
            return FromXml(child->content);
    }
    // Mixed content ends here: <a>x<b>y</b></a> gives "xy".
    return TakeXml(xmlNodeGetContent(node_));
}

void LibxmlNode::SetText(const std::string& text) {
    switch (node_->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
            // The old children, elements included, must go first, because LinkLastChild adds after
            // whatever is there. An empty text leaves no child at all.
            tree_->DetachChildren(node_);
            if (!text.empty()) LinkLastChild(node_, NewText(tree_->Doc(), text));
            return;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            xmlNodeSetContentLen(node_, ToXml(text), static_cast<int>(text.size()));
            return;
        default: ThrowXmlError("XmlNode.SetText", "The text of a " + Name() + " node cannot be set");
    }
}

// A missing attribute gives nullopt, a present but empty one gives "".
std::optional<std::string> LibxmlNode::GetAttribute(const std::string& name) {
    if (node_->type != XML_ELEMENT_NODE) return std::nullopt;
    xmlAttrPtr attr = FindAttribute(node_, name);
    if (attr == nullptr) return std::nullopt;
    return TakeXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr)));
}

void LibxmlNode::SetAttribute(const std::string& name, const std::string& value) {
    RequireElement(node_, "XmlNode.SetAttribute", "Only an element has attributes");
    RequireXmlName(name, "XmlNode.SetAttribute");
    // An existing attribute keeps its node and its place; only its value is replaced, so a wrapper
    // of it stays usable.
    if (xmlAttrPtr attr = FindAttribute(node_, name)) {
        auto* attrNode = reinterpret_cast<xmlNodePtr>(attr);
        tree_->DetachChildren(attrNode);
        if (!value.empty()) LinkLastChild(attrNode, NewText(tree_->Doc(), value));
    } else if (xmlNewProp(node_, ToXml(name), ToXml(value)) == nullptr) {
        throw std::bad_alloc();
    }
}

std::vector<XmlNodePtr> LibxmlNode::ChildElements() {
    std::vector<XmlNodePtr> elements;
    for (xmlNodePtr child = node_->children; child != nullptr; child = child->next)
        if (child->type == XML_ELEMENT_NODE) elements.push_back(Wrap(tree_, child));
    return elements;
}

// Counts text and comments too: <a>x<b/></a> gives 2, where ChildElements gives one element.
int LibxmlNode::ChildNodeCount() {
    int count = 0;
    for (xmlNodePtr child = node_->children; child != nullptr && count < INT_MAX; child = child->next)
        ++count;
    return count;
}

// Moves the node if it already has a parent. Every check comes before the unlinking, so a refused
// call leaves the tree as it was.
void LibxmlNode::AppendChild(const XmlNodePtr& child) {
    constexpr const char* kSource = "XmlNode.AppendChild";
    RequireElement(node_, kSource, "Only an element can take child nodes");
    xmlNodePtr node = Unwrap(child, *tree_, kSource);
    switch (node->type) {
        case XML_ELEMENT_NODE:
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
        case XML_ENTITY_REF_NODE: break;
        default: ThrowXmlError(kSource, "A " + LibxmlNode(tree_, node).Name() + " node cannot be a child");
    }
    // Only a node with children can be an ancestor; new elements skip the walk up.
    if (node == node_ || (node->children != nullptr && IsAncestor(node, node_)))
        ThrowXmlError(kSource, "A node cannot be appended to itself or below itself");
    // LinkLastChild overwrites the parent and sibling pointers, so without this the old neighbours
    // would still point to the node.
    xmlUnlinkNode(node);
    LinkLastChild(node_, node);
}

XmlNodePtr LibxmlNode::SelectSingleNode(const std::string& xpath) {
    std::vector<xmlNodePtr> nodes = tree_->Select(node_, xpath);
    return nodes.empty() ? nullptr : Wrap(tree_, nodes.front());
}

std::vector<XmlNodePtr> LibxmlNode::SelectNodes(const std::string& xpath) {
    return WrapAll(tree_, tree_->Select(node_, xpath));
}

// An empty pointer fails the cast and is refused like a foreign node.
xmlNodePtr LibxmlNode::Unwrap(const XmlNodePtr& node, const LibxmlTree& tree, const char* source) {
    auto* own = dynamic_cast<LibxmlNode*>(node.get());
    if (own == nullptr || own->tree_.get() != &tree)
        ThrowXmlError(source, "The node does not belong to this document");
    return own->node_;
}

// Keeps order and duplicates. Wrappers are new each time, so comparing their pointers does not
// tell whether two nodes are the same.
std::vector<XmlNodePtr> WrapAll(const std::shared_ptr<LibxmlTree>& tree,
                                const std::vector<xmlNodePtr>& nodes) {
    std::vector<XmlNodePtr> wrapped;
    wrapped.reserve(nodes.size());
    for (xmlNodePtr node : nodes) wrapped.push_back(Wrap(tree, node));
    return wrapped;
}

// The child must be unlinked and already belong to the parent's document, as its doc pointer is
// not changed. An attribute can be the parent too, since it shares these leading fields with a
// node.
void LinkLastChild(xmlNodePtr parent, xmlNodePtr child) {
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last != nullptr)
        parent->last->next = child;
    else
        parent->children = child;
    parent->last = child;
}

// Blanks around the name are refused, as is "1x"; a prefixed "p:x" passes.
void RequireXmlName(const std::string& name, const char* source) {
    if (name.empty() || xmlValidateName(ToXml(name), 0) != 0)
        ThrowXmlError(source, "\"" + name + "\" is not a valid XML name");
}

}  // namespace torvik::platform::libxml
