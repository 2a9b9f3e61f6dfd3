// A script's document as the stand-in world keeps it on Linux: every node a record of one flat
// array, linked by index, its name an index into the document's table of names and its texts
// packed into large blocks, so that a module export of a million elements costs a few records
// each instead of a DOM object, a text node and their allocations. It answers, fails and saves
// byte for byte as the platform's DOM does for the same calls.
//
// An element's children are its text, when it has one, followed by its child elements: setting
// the text replaces every child, and only elements are appended.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sim/doors/Chunked.h"
#include "sim/doors/ScriptDocument.h"

namespace torvik::sim::doors {

class CompactDocument final : public ScriptDocument {
public:
    CompactDocument();

    Element CreateElement(const std::string& name) override;
    // The records stay until the document goes, held or not, as the platform's DOM keeps its
    // nodes.
    void Hold(Element) override {}
    void Release(Element) override {}
    bool HasDocumentElement() override { return DocumentElement() != kNone; }
    void SetDocumentElement(Element element) override;
    void AppendProcessingInstruction(const std::string& target, const std::string& data) override;
    void AppendChild(Element parent, Element child) override;
    void SetAttribute(Element element, const std::string& name, const std::string& value) override;
    void SetText(Element element, const std::string& text) override;
    std::string Text(Element element) override;
    void Save(const std::string& path) override;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::uint32_t kDocument = 0;

    struct Node {
        std::uint32_t parent = kNone;
        std::uint32_t first = kNone;  // first child element (the document: also instructions)
        std::uint32_t last = kNone;
        std::uint32_t previous = kNone;
        std::uint32_t next = kNone;
        std::uint32_t name = 0;            // in names_; an instruction's target
        std::uint32_t attributes = kNone;  // the first, in attributes_
        std::uint32_t text = kNone;        // in texts_; an instruction's data
        bool instruction = false;
    };
    struct Attribute {
        std::uint32_t name = 0;
        std::uint32_t value = 0;  // in texts_
        std::uint32_t next = kNone;
    };

    // The name's entry, checked as a name the first time it is met.
    std::uint32_t Name(const std::string& name, const char* source);
    std::uint32_t StoreText(const std::string& text);
    std::uint32_t DocumentElement() const;
    void Unlink(std::uint32_t node);
    void LinkLast(std::uint32_t parent, std::uint32_t child);
    void LinkBefore(std::uint32_t before, std::uint32_t node);
    bool IsAncestor(std::uint32_t ancestor, std::uint32_t node) const;

    friend class CompactDocumentWriter;

    ChunkedArray<Node> nodes_;
    ChunkedArray<Attribute> attributes_;
    ChunkedArray<std::string_view> texts_;
    TextBlocks bytes_;  // every text and name
    ChunkedArray<std::string_view> names_;
    std::unordered_map<std::string_view, std::uint32_t> nameIndex_;
    // The names met last, by a hash of their bytes: a script names the same few elements again
    // and again, and a hit costs less than the table's lookup.
    struct RecentName {
        std::string_view name;
        std::uint32_t index = kNone;
    };
    std::array<RecentName, 256> recentNames_{};
};

}  // namespace torvik::sim::doors
