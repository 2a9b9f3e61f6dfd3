// The platform's XmlDocument on libxml2.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Xml.h"
#include "platform/linux/LibxmlTree.h"

namespace torvik::platform::libxml {

class LibxmlDocument final : public XmlDocument {
public:
    LibxmlDocument();

    // A failed load leaves an empty document behind, as the Windows DOM does.
    bool Load(const std::string& path) override;
    bool LoadXml(const std::string& text) override;
    XmlParseError ParseError() override { return error_; }
    XmlNodePtr DocumentElement() override;
    void SetDocumentElement(const XmlNodePtr& root) override;
    XmlNodePtr CreateElement(const std::string& name) override;
    // The target "xml" is the XML declaration: it goes first, ahead of everything else.
    void AppendProcessingInstruction(const std::string& target, const std::string& data) override;
    XmlNodePtr SelectSingleNode(const std::string& xpath) override;
    std::vector<XmlNodePtr> SelectNodes(const std::string& xpath) override;
    void Save(const std::string& path) override;

private:
    bool Adopt(xmlDocPtr parsed);

    std::shared_ptr<LibxmlTree> tree_;
    XmlParseError error_;
};

}  // namespace torvik::platform::libxml
