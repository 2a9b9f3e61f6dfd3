// The document behind a script's "MSXML2.DOMDocument": what DXL's OLE automation asks of it.
// Its elements are known by number. A failing call throws torvik::Error, whose description is
// the text the script gets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace torvik::sim::doors {

class ScriptDocument {
public:
    using Element = std::uint32_t;

    virtual ~ScriptDocument() = default;

    // A new element outside the tree, held once (see Release).
    virtual Element CreateElement(const std::string& name) = 0;
    // Another handle to the element, or one of them closed: an element that no handle holds
    // may be forgotten by a document that keeps one object per handle, and stays in its tree.
    virtual void Hold(Element element) = 0;
    virtual void Release(Element element) = 0;

    virtual bool HasDocumentElement() = 0;
    // Makes the element, moved from wherever it is, the document's element; the document has
    // none.
    virtual void SetDocumentElement(Element element) = 0;
    // A processing instruction before the document's element ("xml" first of all).
    virtual void AppendProcessingInstruction(const std::string& target, const std::string& data) = 0;

    // Moves the child, from wherever it is, to the end of the parent's children.
    virtual void AppendChild(Element parent, Element child) = 0;
    // A new attribute goes last; one of the same name keeps its place and takes the value.
    virtual void SetAttribute(Element element, const std::string& name, const std::string& value) = 0;
    // Replaces the element's children by the text.
    virtual void SetText(Element element, const std::string& text) = 0;
    // The texts of the element and of all its descendants, in document order.
    virtual std::string Text(Element element) = 0;

    virtual void Save(const std::string& path) = 0;
};

// The document that this build gives scripts.
std::unique_ptr<ScriptDocument> NewScriptDocument();

}  // namespace torvik::sim::doors
