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
#include "import/ModuleCheck.h"
#include "import/TableColumns.h"
#include "options/Options.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "DoorsDoc.Load";
constexpr const char kFieldPosition[] = "Field Position";
constexpr const char kAbsoluteNumberNode[] = "a0";
constexpr std::int32_t kPositionStep = 10;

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

// Turns object records into rows of the value table as they are read: column 0 the absolute
// number, column c the text of field c. Every node name that is read gets a slot; each
// record's children are sorted into the slots in one pass (the first child of a name counts).
class DoorsDoc::ValueRows {
public:
    explicit ValueRows(const std::vector<FieldSpec>& fields) : fields_(fields) {
        slotOf_.try_emplace(kAbsoluteNumberNode, 0);
        auto slot = [this](const std::string& node) { return slotOf_.try_emplace(node, slotOf_.size()).first->second; };
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const FieldSpec& field = fields[i];
            if (field.AttrNode.empty()) continue;  // its second attribute is not read either
            std::optional<std::size_t> extra;
            if (!field.ExtraNode.empty()) extra = slot(field.ExtraNode);
            reads_.push_back({i, slot(field.AttrNode), extra});
        }
        slots_.resize(slotOf_.size());
        cells_.resize(fields_.size());  // row 0, unused
    }

    // The nodes a record's children are read from.
    std::unordered_set<std::string> NodeNames() const {
        std::unordered_set<std::string> names;
        for (const auto& [name, slot] : slotOf_) names.insert(name);
        return names;
    }

    void Add(const ExportElement& record) {
        ++rows_;
        std::fill(slots_.begin(), slots_.end(), nullptr);
        for (const auto& [name, text] : record.items) {
            auto found = slotOf_.find(name);
            if (found != slotOf_.end() && !slots_[found->second]) slots_[found->second] = &text;
        }
        const std::size_t first = cells_.size();
        cells_.resize(first + fields_.size());
        if (!slots_[0]) {
            if (!rowWithoutNumber_) rowWithoutNumber_ = rows_;
            return;
        }
        cells_[first] = Cell(LeadingNumber(*slots_[0]));
        for (const FieldSlots& read : reads_) {
            Cell& cell = cells_[first + read.column];
            if (const std::string* text = slots_[read.node]) cell = Cell(LineFeedsToCrLf(*text));
            if (!read.extra || !slots_[*read.extra]) continue;
            const std::string& second = *slots_[*read.extra];  // appended as read
            if (!second.empty()) cell = Cell(cell.Text() + fields_[read.column].Separator + " " + second);
        }
    }

    // The table of the rows read; a record without an absolute number refuses the file.
    CellTable Table(const std::string& path) {
        if (rowWithoutNumber_)
            throw Error(kErrUnreadableExport, kSource,
                        "The file " + path + " is not a DOORS module export: its object record " +
                            std::to_string(*rowWithoutNumber_) + " has no " + kAbsoluteNumberNode + " element");
        // The cells become the table as they stand: a copy would double the largest part of
        // the import's memory for a moment.
        return CellTable(rows_ + 1, static_cast<int>(fields_.size()), std::move(cells_));
    }

private:
    struct FieldSlots {
        std::size_t column;
        std::size_t node;
        std::optional<std::size_t> extra;
    };
    const std::vector<FieldSpec>& fields_;
    std::unordered_map<std::string, std::size_t> slotOf_;
    std::vector<FieldSlots> reads_;
    std::vector<const std::string*> slots_;
    std::vector<Cell> cells_;  // the rows one after another from row 0, columns 0 to F each
    int rows_ = 0;
    std::optional<int> rowWithoutNumber_;
};

void DoorsDoc::Load(const std::string& path, Options& options, host::Repository& repository) {
    ExportContent content;
    std::optional<ValueRows> rows;
    const std::string loadedPath = ReadExportFile(path, repository, content, rows);
    if (!content.hasAttributeList) RefuseFile(loadedPath, "DoorsModule/Attributes");
    if (!content.hasObjectList) RefuseFile(loadedPath, "DoorsModule/Objects");
    for (const ExportElement& record : content.objects) rows->Add(record);
    content.objects = {};

    // The objects are read and checked before the options follow the file, so that a file
    // refused for a broken record or for its content leaves the stored options as they were.
    CellTable values = rows->Table(loadedPath);
    CheckModuleContent(values);
    if (options.RefreshDoorsAttributesFromXML(*AttributeListDocument(content.attributes), false)) options.Save();
    values_ = std::move(values);
    AssignPositions();
}

// Reads the export, or, when the parser rejects it, its repaired copy; answers which file the
// content came from. Once a file's attribute list is read, `rows` reads its object records.
std::string DoorsDoc::ReadExportFile(const std::string& path, host::Repository& repository, ExportContent& content,
                                     std::optional<ValueRows>& rows) {
    std::unordered_set<std::string> readNodes;
    const ExportReading reading{[&](const std::vector<ExportElement>& attributes) {
                                    ResolveNodes(attributes);
                                    rows.emplace(fields_);
                                    readNodes = rows->NodeNames();
                                },
                                [&](std::string_view name) { return readNodes.contains(std::string(name)); },
                                [&](const ExportElement& record) { rows->Add(record); }};

    platform::XmlParseError error;
    if (ReadExport(path, reading, content, error)) return path;
    if (error.errorCode == 0) throw Error(kErrUnreadableExport, kSource, "Can't read XML (" + path + ")");

    WriteOutputLine(repository, "XML Error detected - " + path + " - " + error.reason);
    WriteOutputLine(repository, "Attempting to post-process xml file...");
    const std::string copyPath = RepairExportFile(path);
    if (ReadExport(copyPath, reading, content, error)) {
        WriteOutputLine(repository, "Success.");
        return copyPath;
    }
    WriteOutputLine(repository, "XML Error detected - " + copyPath + " - " + error.reason);
    throw Error(kErrUnreadableExport, kSource, ParseErrorDescription(copyPath, error));
}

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
