// A script's document carried out on the platform's XML DOM (MSXML on Windows, as in DOORS):
// each element that a handle holds is one node object of that DOM.
#pragma once

#include <memory>
#include <vector>

#include "platform/Xml.h"
#include "sim/doors/ScriptDocument.h"

namespace torvik::sim::doors {

class PlatformScriptDocument final : public ScriptDocument {
public:
    PlatformScriptDocument() : dom_(torvik::platform::CreateXmlDocument()) {}

    Element CreateElement(const std::string& name) override;
    void Hold(Element element) override { ++held_[element].handles; }
    void Release(Element element) override;
    bool HasDocumentElement() override { return dom_->DocumentElement() != nullptr; }
    void SetDocumentElement(Element element) override { dom_->SetDocumentElement(held_[element].node); }
    void AppendProcessingInstruction(const std::string& target, const std::string& data) override {
        dom_->AppendProcessingInstruction(target, data);
    }
    void AppendChild(Element parent, Element child) override {
        held_[parent].node->AppendChild(held_[child].node);
    }
    void SetAttribute(Element element, const std::string& name, const std::string& value) override {
        held_[element].node->SetAttribute(name, value);
    }
    void SetText(Element element, const std::string& text) override { held_[element].node->SetText(text); }
    std::string Text(Element element) override { return held_[element].node->Text(); }
    void Save(const std::string& path) override { dom_->Save(path); }

private:
    struct Held {
        torvik::platform::XmlNodePtr node;  // null once no handle holds it
        std::size_t handles = 0;
    };
    std::unique_ptr<torvik::platform::XmlDocument> dom_;
    std::vector<Held> held_;
    std::vector<Element> free_;  // numbers of elements no handle holds, given out again
};

}  // namespace torvik::sim::doors
