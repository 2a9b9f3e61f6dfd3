// One libxml2 document, shared by the XmlDocument that made it and every node handed out for
// it. Nodes taken out of the tree (or never put in) are kept until the last owner goes, so a
// node wrapper never points at freed memory.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace torvik::platform::libxml {

class LibxmlTree {
public:
    // Takes ownership of doc.
    explicit LibxmlTree(xmlDocPtr doc);
    ~LibxmlTree();
    LibxmlTree(const LibxmlTree&) = delete;
    LibxmlTree& operator=(const LibxmlTree&) = delete;

    xmlDocPtr Doc() const { return doc_; }
    xmlNodePtr DocNode() const { return reinterpret_cast<xmlNodePtr>(doc_); }

    // Keeps a node that is outside the tree alive until the document is freed; it may join
    // the tree again later.
    void KeepDetached(xmlNodePtr node);
    // Unlinks every child of parent (kept alive, see KeepDetached).
    void DetachChildren(xmlNodePtr parent);

    // The nodes that an XPath 1.0 expression selects from context, in document order.
    // Throws torvik::Error for an invalid expression or one that does not select nodes.
    std::vector<xmlNodePtr> Select(xmlNodePtr context, const std::string& xpath);

private:
    xmlXPathCompExprPtr Compile(const std::string& xpath);
    [[noreturn]] static void ThrowXPathError(const std::string& xpath, const std::string& reason);

    xmlDocPtr doc_;
    xmlXPathContextPtr xpath_;
    // Expressions are compiled once per document; callers repeat the same few per node.
    std::unordered_map<std::string, xmlXPathCompExprPtr> compiled_;
    std::vector<xmlNodePtr> detached_;
};

}  // namespace torvik::platform::libxml
