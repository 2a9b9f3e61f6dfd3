// A node of a libxml2 document as the platform's XmlNode. Wrappers are made on access only;
// each holds the shared document, so it stays valid after its XmlDocument is gone.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Xml.h"
#include "platform/linux/LibxmlTree.h"

namespace torvik::platform::libxml {

class LibxmlNode final : public XmlNode {
public:
    LibxmlNode(std::shared_ptr<LibxmlTree> tree, xmlNodePtr node)
        : tree_(std::move(tree)), node_(node) {}

    std::string Name() override;
    std::string Text() override;
    void SetText(const std::string& text) override;
    std::optional<std::string> GetAttribute(const std::string& name) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    std::vector<XmlNodePtr> ChildElements() override;
    int ChildNodeCount() override;
    void AppendChild(const XmlNodePtr& child) override;
    XmlNodePtr SelectSingleNode(const std::string& xpath) override;
    std::vector<XmlNodePtr> SelectNodes(const std::string& xpath) override;

    // The libxml2 node behind a wrapper of this tree; throws torvik::Error for a node of
    // another document or of another DOM.
    static xmlNodePtr Unwrap(const XmlNodePtr& node, const LibxmlTree& tree, const char* source);

private:
    std::shared_ptr<LibxmlTree> tree_;
    xmlNodePtr node_;
};

inline XmlNodePtr Wrap(const std::shared_ptr<LibxmlTree>& tree, xmlNodePtr node) {
    return node == nullptr ? nullptr : std::make_shared<LibxmlNode>(tree, node);
}

std::vector<XmlNodePtr> WrapAll(const std::shared_ptr<LibxmlTree>& tree,
                                const std::vector<xmlNodePtr>& nodes);

// Links child as the last child of parent. Unlike xmlAddChild it never merges a text node
// into its neighbour (which would free a node that a wrapper may hold).
void LinkLastChild(xmlNodePtr parent, xmlNodePtr child);

// Throws torvik::Error unless name is a valid XML name.
void RequireXmlName(const std::string& name, const char* source);

}  // namespace torvik::platform::libxml
