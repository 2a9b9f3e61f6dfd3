#include "import/DoorsDoc.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/OutputTab.h"
#include "import/ExportReader.h"
#include "import/ExportRepair.h"
#include "import/ImportText.h"
#include "import/TableColumns.h"
#include "options/Options.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "DoorsDoc.Load";
constexpr const char kFieldPosition[] = "Field Position";
constexpr const char kAbsoluteNumberNode[] = "a0";
constexpr std::int32_t kPositionStep = 10;

void WriteLine(host::Repository& repository, const std::string& text) {
    repository.WriteOutput(kOutputTab, text, -1);
}

std::string ParseErrorDescription(const std::string& path, const platform::XmlParseError& error) {
    return "Error Parsing XML Result\r\nFile: " + path + "\r\nLine: " + std::to_string(error.line) +
           "\r\nPos: " + std::to_string(error.linePos) + "\r\nAbs: " + std::to_string(error.filePos) +
           "\r\nReason: " + error.reason;
}

// A file without a part that every export holds is refused before anything (the options
// included) is changed.
[[noreturn]] void RefuseFile(const std::string& path, const std::string& part) {
    throw Error(kErrUnreadableExport, kSource,
                "The file " + path + " is not a DOORS module export: it has no " + part + " element");
}

// The value of an attribute of an attribute list entry; empty when it has none.
std::string ItemText(const ExportElement& element, std::string_view name) {
    for (const auto& [item, text] : element.items)
        if (item == name) return text;
    return {};
}

// A document of the export's attribute list alone, for the link options to follow it.
std::unique_ptr<platform::XmlDocument> AttributeListDocument(const std::vector<ExportElement>& attributes) {
    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    platform::XmlNodePtr module = document->CreateElement("DoorsModule");
    document->SetDocumentElement(module);
    platform::XmlNodePtr list = document->CreateElement("Attributes");
    module->AppendChild(list);
    for (const ExportElement& attribute : attributes) {
        platform::XmlNodePtr node = document->CreateElement(attribute.name);
        for (const auto& [name, value] : attribute.items) node->SetAttribute(name, value);
        list->AppendChild(node);
    }
    return document;
}

}  // namespace

DoorsDoc::DoorsDoc() : fields_(1) {}

void DoorsDoc::AddField(const std::string& attr, const std::string& separator, const std::string& extraAttr) {
    fields_.push_back(FieldSpec{attr, extraAttr, separator, {}, {}});
}

const CellTable& DoorsDoc::GetData() const { return values_; }

void DoorsDoc::Load(const std::string& path, Options& options, host::Repository& repository) {
    ExportContent content;
    const std::string loadedPath = ReadExportFile(path, repository, content);
    if (!content.hasAttributeList) RefuseFile(loadedPath, "DoorsModule/Attributes");
    if (!content.hasObjectList) RefuseFile(loadedPath, "DoorsModule/Objects");

    // The objects are read before the options follow the file, so that a file refused for a
    // broken record leaves the stored options as they were.
    CellTable values = ReadObjects(content.objects, loadedPath);
    content.objects = {};
    if (options.RefreshDoorsAttributesFromXML(*AttributeListDocument(content.attributes), false)) options.Save();
    values_ = std::move(values);
    AssignPositions();
}

// Reads the export, or, when the parser rejects it, its repaired copy; answers which file the
// content came from. The object records keep only the children that the fields read.
std::string DoorsDoc::ReadExportFile(const std::string& path, host::Repository& repository, ExportContent& content) {
    std::unordered_set<std::string> readNodes;
    bool nodesResolved = false;
    const ExportReading reading{[&](const std::vector<ExportElement>& attributes) {
                                    ResolveNodes(attributes);
                                    readNodes = ReadNodeNames();
                                    nodesResolved = true;
                                },
                                [&](std::string_view name) { return readNodes.contains(std::string(name)); }};
    auto resolveLate = [&] {
        if (!nodesResolved) ResolveNodes(content.attributes);
    };

    platform::XmlParseError error;
    if (ReadExport(path, reading, content, error)) {
        resolveLate();
        return path;
    }
    if (error.errorCode == 0) throw Error(kErrUnreadableExport, kSource, "Can't read XML (" + path + ")");

    WriteLine(repository, "XML Error detected - " + path + " - " + error.reason);
    WriteLine(repository, "Attempting to post-process xml file...");
    const std::string copyPath = RepairExportFile(path);
    nodesResolved = false;
    if (ReadExport(copyPath, reading, content, error)) {
        WriteLine(repository, "Success.");
        resolveLate();
        return copyPath;
    }
    WriteLine(repository, "XML Error detected - " + copyPath + " - " + error.reason);
    throw Error(kErrUnreadableExport, kSource, ParseErrorDescription(copyPath, error));
}

// Each file read resolves the nodes afresh: a repaired copy's list counts, not the rejected file's.
void DoorsDoc::ResolveNodes(const std::vector<ExportElement>& attributes) {
    for (std::size_t i = 1; i < fields_.size(); ++i) fields_[i].AttrNode.clear(), fields_[i].ExtraNode.clear();
    std::unordered_map<std::string, std::string> nodeByName;  // the first Attribute of a name wins
    for (const ExportElement& attribute : attributes) {
        if (attribute.name != "Attribute") continue;
        nodeByName.try_emplace(ItemText(attribute, "Name"), "a" + ItemText(attribute, "ID"));
    }
    auto resolve = [&nodeByName](const std::string& name, std::string& node) {
        auto found = nodeByName.find(name);
        if (found != nodeByName.end()) node = found->second;
    };
    for (std::size_t i = 1; i < fields_.size(); ++i) {
        FieldSpec& field = fields_[i];
        if (field.Attr == kFieldPosition) {
            field.AttrNode.clear();
            continue;
        }
        resolve(field.Attr, field.AttrNode);
        if (!field.ExtraAttr.empty()) resolve(field.ExtraAttr, field.ExtraNode);
    }
}

// The children of an object record that ReadObjects reads: the absolute number and the
// nodes of the fields it fills.
std::unordered_set<std::string> DoorsDoc::ReadNodeNames() const {
    std::unordered_set<std::string> names{kAbsoluteNumberNode};
    for (std::size_t i = 1; i < fields_.size(); ++i) {
        if (fields_[i].AttrNode.empty()) continue;  // its second attribute is not read either
        names.insert(fields_[i].AttrNode);
        if (!fields_[i].ExtraNode.empty()) names.insert(fields_[i].ExtraNode);
    }
    return names;
}

CellTable DoorsDoc::ReadObjects(const std::vector<ExportElement>& objects, const std::string& path) const {
    // Every node name that is read gets a slot; each object's children are then sorted into
    // the slots in one pass (the first child of a name counts).
    std::unordered_map<std::string, std::size_t> slotOf{{kAbsoluteNumberNode, 0}};
    struct FieldSlots {
        int column;
        std::size_t node;
        std::optional<std::size_t> extra;
    };
    std::vector<FieldSlots> reads;
    auto slot = [&slotOf](const std::string& node) { return slotOf.try_emplace(node, slotOf.size()).first->second; };
    for (std::size_t i = 1; i < fields_.size(); ++i) {
        const FieldSpec& field = fields_[i];
        if (field.AttrNode.empty()) continue;  // its second attribute is not read either
        std::optional<std::size_t> extra;
        if (!field.ExtraNode.empty()) extra = slot(field.ExtraNode);
        reads.push_back({static_cast<int>(i), slot(field.AttrNode), extra});
    }

    CellTable values(static_cast<int>(objects.size()) + 1, static_cast<int>(fields_.size()));
    std::vector<const std::string*> slots(slotOf.size());
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const int row = static_cast<int>(index) + 1;
        std::fill(slots.begin(), slots.end(), nullptr);
        for (const auto& [name, text] : objects[index].items) {
            auto found = slotOf.find(name);
            if (found != slotOf.end() && !slots[found->second]) slots[found->second] = &text;
        }
        if (!slots[0])
            throw Error(kErrUnreadableExport, kSource,
                        "The file " + path + " is not a DOORS module export: its object record " +
                            std::to_string(row) + " has no " + kAbsoluteNumberNode + " element");
        values.At(row, 0) = Cell(LeadingNumber(*slots[0]));

        for (const FieldSlots& read : reads) {
            Cell& cell = values.At(row, read.column);
            if (const std::string* text = slots[read.node]) cell = Cell(LineFeedsToCrLf(*text));
            if (!read.extra || !slots[*read.extra]) continue;
            const std::string& second = *slots[*read.extra];  // appended as read
            const std::string& separator = fields_[static_cast<std::size_t>(read.column)].Separator;
            if (!second.empty()) cell = Cell(cell.Text() + separator + " " + second);
        }
    }
    return values;
}

// The children of each parent are numbered 10, 20, 30 ... in module order, starting from
// the top-level objects (the children of the empty identifier). Rows are grouped by parent
// once and the tree is walked with a stack, so deep hierarchies cannot exhaust the call stack.
// Each identifier has its children numbered once: a row reached again through a duplicate
// identifier keeps its numbering, and an identifier cycle cannot loop. The numbers depend only
// on each parent's children in module order, so the order in which parents are visited does
// not change them. Rows that no chain from the top reaches keep an empty position.
void DoorsDoc::AssignPositions() {
    std::unordered_map<std::string, std::vector<int>> childrenOf;
    for (int row = 1; row < values_.Rows(); ++row) childrenOf[values_.At(row, kParentColumn).Text()].push_back(row);

    std::unordered_set<std::string> numbered;
    std::vector<std::string> pending{std::string()};
    while (!pending.empty()) {
        std::string parent = std::move(pending.back());
        pending.pop_back();
        auto children = childrenOf.find(parent);
        if (children == childrenOf.end() || !numbered.insert(std::move(parent)).second) continue;
        std::int32_t position = 0;
        for (int row : children->second) {
            position += kPositionStep;
            values_.At(row, kPositionColumn) = Cell(position);
            pending.push_back(values_.At(row, kIdentifierColumn).Text());
        }
    }
}

}  // namespace torvik
