#include "platform/linux/LibxmlDocument.h"

#include <libxml/parser.h>

#include <cerrno>
#include <cstdio>

#include "platform/linux/LibxmlError.h"
#include "platform/linux/LibxmlNode.h"
#include "platform/linux/LibxmlParse.h"
#include "platform/linux/LibxmlStrings.h"
#include "platform/linux/LibxmlWriter.h"

namespace torvik::platform {

std::unique_ptr<XmlDocument> CreateXmlDocument() {
    return std::make_unique<libxml::LibxmlDocument>();
}

}  // namespace torvik::platform

namespace torvik::platform::libxml {
namespace {

std::shared_ptr<LibxmlTree> NewTree(xmlDocPtr doc) {
    if (doc == nullptr) throw std::bad_alloc();
    return std::make_shared<LibxmlTree>(doc);
}

std::shared_ptr<LibxmlTree> EmptyTree() {
    xmlInitParser();
    return NewTree(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int error = ok ? 0 : errno;
    if (file != nullptr && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) ThrowSaveError(path, error);
}

}  // namespace

LibxmlDocument::LibxmlDocument() : tree_(EmptyTree()) {}

bool LibxmlDocument::Load(const std::string& path) { return Adopt(ParseXmlFile(path, error_)); }

bool LibxmlDocument::LoadXml(const std::string& text) { return Adopt(ParseXmlText(text, error_)); }

bool LibxmlDocument::Adopt(xmlDocPtr parsed) {
    // Nodes of the previous content keep their own tree alive.
    tree_ = parsed == nullptr ? EmptyTree() : NewTree(parsed);
    return parsed != nullptr;
}

XmlNodePtr LibxmlDocument::DocumentElement() {
    return Wrap(tree_, xmlDocGetRootElement(tree_->Doc()));
}

void LibxmlDocument::SetDocumentElement(const XmlNodePtr& root) {
    constexpr const char* kSource = "XmlDocument.SetDocumentElement";
    xmlNodePtr node = LibxmlNode::Unwrap(root, *tree_, kSource);
    if (node->type != XML_ELEMENT_NODE) ThrowXmlError(kSource, "The document element must be an element");
    if (node == xmlDocGetRootElement(tree_->Doc())) return;
    if (xmlNodePtr old = xmlDocSetRootElement(tree_->Doc(), node)) tree_->KeepDetached(old);
}

XmlNodePtr LibxmlDocument::CreateElement(const std::string& name) {
    RequireXmlName(name, "XmlDocument.CreateElement");
    xmlNodePtr node = xmlNewDocNode(tree_->Doc(), nullptr, ToXml(name), nullptr);
    if (node == nullptr) throw std::bad_alloc();
    tree_->KeepDetached(node);
    return Wrap(tree_, node);
}

void LibxmlDocument::AppendProcessingInstruction(const std::string& target, const std::string& data) {
    constexpr const char* kSource = "XmlDocument.AppendProcessingInstruction";
    RequireXmlName(target, kSource);
    if (data.find("?>") != std::string::npos)
        ThrowXmlError(kSource, "A processing instruction cannot contain \"?>\"");
    xmlDocPtr doc = tree_->Doc();
    xmlNodePtr pi = xmlNewDocPI(doc, ToXml(target), ToXml(data));
    if (pi == nullptr) throw std::bad_alloc();
    xmlNodePtr before = target == "xml" ? doc->children : xmlDocGetRootElement(doc);
    if (before != nullptr)
        xmlAddPrevSibling(before, pi);
    else
        LinkLastChild(tree_->DocNode(), pi);
}

XmlNodePtr LibxmlDocument::SelectSingleNode(const std::string& xpath) {
    std::vector<xmlNodePtr> nodes = tree_->Select(tree_->DocNode(), xpath);
    return nodes.empty() ? nullptr : Wrap(tree_, nodes.front());
}

std::vector<XmlNodePtr> LibxmlDocument::SelectNodes(const std::string& xpath) {
    return WrapAll(tree_, tree_->Select(tree_->DocNode(), xpath));
}

void LibxmlDocument::Save(const std::string& path) { WriteFile(path, SerializeXml(tree_->Doc())); }

}  // namespace torvik::platform::libxml
