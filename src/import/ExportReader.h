// Reading a module export in one pass, keeping the attribute list and the object records as
// plain texts rather than a document.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/TextHash.h"
#include "platform/Xml.h"

namespace torvik {

using NamedTexts = std::vector<std::pair<std::string, std::string>>;

// An element of the export: its name, and its attributes (attribute list) or the texts of its
// child elements (object record), in document order. The text of an element is that of all
// text within it; text that is only whitespace counts as none, as the DOM readers leave it out.
struct ExportElement {
    std::string name;
    NamedTexts items;
};

struct ExportContent {
    bool hasAttributeList = false;        // a DoorsModule/Attributes element
    bool hasObjectList = false;           // a DoorsModule/Objects element
    std::vector<ExportElement> attributes;  // the child elements of the first attribute list
    std::vector<ExportElement> objects;     // object records met before the attribute list
};

// The names of the record children that are read, each with its slot (0 to size - 1).
using ChildSlots = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

// The children of one object record that are read, by slot: whether the record has one (the
// first child of a name counts) and its text. Reused from record to record, so that the texts
// keep their buffers.
class ExportRecord {
public:
    explicit ExportRecord(ChildSlots slots);

    // Starts a record with no child.
    void Clear();
    // The text to fill for a child of that name; null when it is not read or the record
    // already has one of that name.
    std::string* Child(std::string_view name);
    // Fills the record from the children of an element kept whole.
    void Assign(const ExportElement& element);

    bool Has(std::size_t slot) const { return present_[slot] != 0; }
    const std::string& Text(std::size_t slot) const { return texts_[slot]; }

private:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t SlotOf(std::string_view name) const;

    ChildSlots slots_;
    std::vector<std::size_t> slotOfNumber_;  // the slots of names "a<number>", kNoSlot for others
    std::vector<std::string> texts_;
    std::vector<char> present_;
};

// What the reader asks of its caller: the attribute list once it has been read, answering the
// slots of the record children to read. From then on `onObject` receives each record as it
// ends, to take what it needs: the records are not kept. The export script writes the
// attribute list first; records before it are kept whole in ExportContent::objects.
struct ExportReading {
    std::function<ChildSlots(const std::vector<ExportElement>& attributes)> onAttributeList;
    std::function<void(const ExportRecord& record)> onObject;
};

// False, with `error` filled as the DOM reports a load that fails, when the file cannot be
// read or parsed.
bool ReadExport(const std::string& path, const ExportReading& reading, ExportContent& content,
                platform::XmlParseError& error);

}  // namespace torvik
