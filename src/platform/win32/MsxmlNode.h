// A node of an MSXML document.
#pragma once

#include <windows.h>
#include <wrl/client.h>

#include "platform/Xml.h"
#include "platform/win32/MsxmlIds.h"

namespace torvik::win32 {

using Microsoft::WRL::ComPtr;

class MsxmlNode final : public platform::XmlNode {
public:
    // The node holds its document alive through its own reference.
    explicit MsxmlNode(ComPtr<IXMLDOMNode> node) : node_(std::move(node)) {}

    IXMLDOMNode* Get() const { return node_.Get(); }

    std::string Name() override;
    std::string Text() override;
    void SetText(const std::string& text) override;
    std::optional<std::string> GetAttribute(const std::string& name) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    std::vector<platform::XmlNodePtr> ChildElements() override;
    int ChildNodeCount() override;
    void AppendChild(const platform::XmlNodePtr& child) override;
    platform::XmlNodePtr SelectSingleNode(const std::string& xpath) override;
    std::vector<platform::XmlNodePtr> SelectNodes(const std::string& xpath) override;

private:
    ComPtr<IXMLDOMNode> node_;
};

// The MSXML node behind a node of the seam; throws torvik::Error for a node of another DOM.
IXMLDOMNode& NodeOf(const platform::XmlNodePtr& node, const char* operation);
// XPath selection below any node, the document included.
platform::XmlNodePtr SelectSingle(IXMLDOMNode& from, const std::string& xpath);
std::vector<platform::XmlNodePtr> SelectAll(IXMLDOMNode& from, const std::string& xpath);
// Throws torvik::Error for a failed DOM call.
void CheckDom(HRESULT result, const char* operation);

}  // namespace torvik::win32
