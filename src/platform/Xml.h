// An XML DOM with XPath selection, loading from a file or a text and saving to a file; and a
// one-pass reader of a text that builds no document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvik::platform {

class XmlNode;
using XmlNodePtr = std::shared_ptr<XmlNode>;

// A node of a document; it keeps its document alive.
class XmlNode {
public:
    virtual ~XmlNode() = default;
    virtual std::string Name() = 0;
    // The text of the node and all its descendants, concatenated.
    virtual std::string Text() = 0;
    // Replaces the node's children by one text node.
    virtual void SetText(const std::string& text) = 0;
    virtual std::optional<std::string> GetAttribute(const std::string& name) = 0;
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    // The child elements, in document order.
    virtual std::vector<XmlNodePtr> ChildElements() = 0;
    // The number of child nodes (whitespace-only text is not kept on load).
    virtual int ChildNodeCount() = 0;
    virtual void AppendChild(const XmlNodePtr& child) = 0;
    // XPath relative to this node; nullptr / empty when nothing matches.
    virtual XmlNodePtr SelectSingleNode(const std::string& xpath) = 0;
    virtual std::vector<XmlNodePtr> SelectNodes(const std::string& xpath) = 0;
};

// The parser's record of the last load; code 0 when the last load did not fail by parsing.
struct XmlParseError {
    std::int32_t errorCode = 0;
    std::int32_t line = 0;
    std::int32_t linePos = 0;
    std::int32_t filePos = 0;
    std::string reason;
};

class XmlDocument {
public:
    virtual ~XmlDocument() = default;
    // False when the file cannot be read or parsed; ParseError() tells why.
    virtual bool Load(const std::string& path) = 0;
    virtual bool LoadXml(const std::string& text) = 0;
    virtual XmlParseError ParseError() = 0;
    virtual XmlNodePtr DocumentElement() = 0;
    virtual void SetDocumentElement(const XmlNodePtr& root) = 0;
    virtual XmlNodePtr CreateElement(const std::string& name) = 0;
    // Appends a processing instruction before the root element.
    virtual void AppendProcessingInstruction(const std::string& target, const std::string& data) = 0;
    virtual XmlNodePtr SelectSingleNode(const std::string& xpath) = 0;
    virtual std::vector<XmlNodePtr> SelectNodes(const std::string& xpath) = 0;
    // Writes the document as UTF-8; throws torvik::Error when the file cannot be written.
    virtual void Save(const std::string& path) = 0;
};

std::unique_ptr<XmlDocument> CreateXmlDocument();

// An element's attributes as a one-pass reader hands them over: name and value, in document
// order; valid only during the call.
using XmlAttributes = std::vector<std::pair<std::string_view, std::string_view>>;

// Receives the elements and the character data of a text in document order.
class XmlContentHandler {
public:
    virtual ~XmlContentHandler() = default;
    // `name` as written, prefix included; an empty element gives a start and an end.
    virtual void StartElement(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void EndElement() = 0;
    // Character data of the current element, entities resolved and line ends normalised as the
    // DOM does; whitespace included. One run of text may arrive in several pieces.
    virtual void Characters(std::string_view text) = 0;
};

// One pass over a document that builds no document, handing its parts to `handler` as they
// are met. False, with `error` filled, when the input is not well-formed or cannot be read;
// the handler has then seen the parts before the fault.
// A UTF-8 text; its declared encoding is ignored, as LoadXml ignores it.
bool ReadXmlText(std::string_view text, XmlContentHandler& handler, XmlParseError& error);
// A file, read as Load reads it.
bool ReadXmlFile(const std::string& path, XmlContentHandler& handler, XmlParseError& error);

}  // namespace torvik::platform
