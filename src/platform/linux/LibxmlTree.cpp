#include "platform/linux/LibxmlTree.h"

#include <libxml/xpathInternals.h>

#include <algorithm>
#include <memory>

#include "platform/linux/LibxmlError.h"
#include "platform/linux/LibxmlErrorRouting.h"
#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform::libxml {
namespace {

// Enough for the fixed paths and per-node names the add-in repeats; expressions that embed
// ids are one-offs, and the cache is simply emptied when it fills up.
constexpr std::size_t kCompiledLimit = 256;

// The first error that libxml2 raises while compiling or evaluating one expression.
struct XPathFailure {
    std::string reason;

    static void Record(void* data, xmlErrorPtr error) {
        auto* failure = static_cast<XPathFailure*>(data);
        if (!failure->reason.empty() || error->message == nullptr) return;
        failure->reason = TrimmedMessage(error->message);
        if (error->str1 != nullptr) failure->reason += " at character " + std::to_string(error->int1 + 1);
    }
};

}  // namespace

LibxmlTree::LibxmlTree(xmlDocPtr doc) : doc_(doc), xpath_(xmlXPathNewContext(doc)) {
    if (xpath_ == nullptr) {
        xmlFreeDoc(doc_);
        throw std::bad_alloc();
    }
    xmlXPathContextSetCache(xpath_, 1, -1, 0);
}

LibxmlTree::~LibxmlTree() {
    for (auto& entry : compiled_) xmlXPathFreeCompExpr(entry.second);
    xmlXPathFreeContext(xpath_);
    // Only the tops of detached subtrees are freed (their descendants go with them); every
    // parent pointer is read before anything is freed. Names may live in the document's
    // dictionary, so the document goes last.
    std::vector<xmlNodePtr> tops;
    for (xmlNodePtr node : detached_)
        if (node->parent == nullptr) tops.push_back(node);
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    for (xmlNodePtr node : tops) xmlFreeNode(node);
    xmlFreeDoc(doc_);
}

void LibxmlTree::KeepDetached(xmlNodePtr node) { detached_.push_back(node); }

void LibxmlTree::DetachChildren(xmlNodePtr parent) {
    while (xmlNodePtr child = parent->children) {
        xmlUnlinkNode(child);
        KeepDetached(child);
    }
}

std::vector<xmlNodePtr> LibxmlTree::Select(xmlNodePtr context, const std::string& xpath) {
    xmlXPathCompExprPtr compiled = Compile(xpath);
    xpath_->node = context;
    XPathFailure failure;
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(nullptr, xmlXPathFreeObject);
    {
        ScopedErrorRouting routing(XPathFailure::Record, &failure);
        result.reset(xmlXPathCompiledEval(compiled, xpath_));
    }
    if (result == nullptr) ThrowXPathError(xpath, failure.reason);
    if (result->type != XPATH_NODESET) ThrowXPathError(xpath, "the expression does not select nodes");
    std::vector<xmlNodePtr> nodes;
    if (xmlNodeSetPtr set = result->nodesetval) {
        nodes.reserve(static_cast<std::size_t>(set->nodeNr));
        for (int i = 0; i < set->nodeNr; ++i) {
            // Namespace nodes in a result are copies that die with it; they cannot be handed out.
            if (set->nodeTab[i]->type == XML_NAMESPACE_DECL)
                ThrowXPathError(xpath, "namespace nodes cannot be selected");
            nodes.push_back(set->nodeTab[i]);
        }
    }
    return nodes;
}

xmlXPathCompExprPtr LibxmlTree::Compile(const std::string& xpath) {
    if (auto found = compiled_.find(xpath); found != compiled_.end()) return found->second;
    XPathFailure failure;
    xmlXPathCompExprPtr compiled;
    {
        ScopedErrorRouting routing(XPathFailure::Record, &failure);
        compiled = xmlXPathCtxtCompile(xpath_, ToXml(xpath));
    }
    if (compiled == nullptr) ThrowXPathError(xpath, failure.reason);
    if (compiled_.size() >= kCompiledLimit) {
        for (auto& entry : compiled_) xmlXPathFreeCompExpr(entry.second);
        compiled_.clear();
    }
    compiled_.emplace(xpath, compiled);
    return compiled;
}

void LibxmlTree::ThrowXPathError(const std::string& xpath, const std::string& reason) {
    ThrowXmlError("XPath", "Invalid XPath expression \"" + xpath + "\": " +
                               (reason.empty() ? std::string("the expression cannot be evaluated") : reason));
}

}  // namespace torvik::platform::libxml
