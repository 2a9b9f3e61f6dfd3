#include "import/DoorsDoc.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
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

const std::vector<std::optional<int>>& DoorsDoc::ParentRows() const { return parentRows_; }

std::vector<std::int16_t> DoorsDoc::ColumnsWithoutAttribute() const {
    std::vector<std::int16_t> columns;
    for (std::size_t c = kFirstUserColumn; c < fields_.size(); ++c)
        if (fields_[c].AttrNode.empty()) columns.push_back(static_cast<std::int16_t>(c));
    return columns;
}

// Turns object records into rows of the value table as they are read: column 0 the absolute
// number, column c the text of field c. Every node name that is read gets a slot.
class DoorsDoc::ValueRows {
public:
    explicit ValueRows(const std::vector<FieldSpec>& fields) : fields_(fields) {
        slotOf_.try_emplace(kAbsoluteNumberNode, kNumberSlot);
        auto slot = [this](const std::string& node) { return slotOf_.try_emplace(node, slotOf_.size()).first->second; };
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const FieldSpec& field = fields[i];
            if (field.AttrNode.empty()) continue;  // its second attribute is not read either
            std::optional<std::size_t> extra;
            if (!field.ExtraNode.empty()) extra = slot(field.ExtraNode);
            reads_.push_back({i, slot(field.AttrNode), extra});
        }
    }

    // The nodes a record's children are read from, by slot.
    const ChildSlots& Slots() const { return slotOf_; }

    void Add(const ExportRecord& record) {
        const int row = table_.AddRow();
        if (!record.Has(kNumberSlot)) {
            if (!rowWithoutNumber_) rowWithoutNumber_ = row;
            return;
        }
        table_.Set(row, 0, LeadingNumber(record.Text(kNumberSlot)));
        for (const FieldSlots& read : reads_) {
            const bool hasFirst = record.Has(read.node);
            const bool hasSecond = read.extra && record.Has(*read.extra) && !record.Text(*read.extra).empty();
            if (!hasFirst && !hasSecond) continue;
            // A value without a line feed goes to its cell as the record holds it.
            std::string_view text = hasFirst ? LineFeedsToCrLf(record.Text(read.node), converted_) : std::string_view();
            if (hasSecond) {
                joined_.assign(text).append(fields_[read.column].Separator).append(" ").append(record.Text(*read.extra));
                text = joined_;  // the second value appended as read
            }
            table_.Set(row, static_cast<int>(read.column), CellView(text));
        }
    }

    // The table of the rows read; a record without an absolute number refuses the file.
    CellTable Table(const std::string& path) {
        if (rowWithoutNumber_)
            throw Error(kErrUnreadableExport, kSource,
                        "The file " + path + " is not a DOORS module export: its object record " +
                            std::to_string(*rowWithoutNumber_) + " has no " + kAbsoluteNumberNode + " element");
        return std::move(table_);
    }

private:
    static constexpr std::size_t kNumberSlot = 0;
    struct FieldSlots {
        std::size_t column;
        std::size_t node;
        std::optional<std::size_t> extra;
    };
    const std::vector<FieldSpec>& fields_;
    ChildSlots slotOf_;
    std::vector<FieldSlots> reads_;
    CellTable table_{1, static_cast<int>(fields_.size())};  // row 0 unused
    std::optional<int> rowWithoutNumber_;
    std::string converted_, joined_;  // a value's text made for its cell, kept from value to value
};

void DoorsDoc::Load(const std::string& path, Options& options, host::Repository& repository) {
    ExportContent content;
    std::optional<ValueRows> rows;
    const std::string loadedPath = ReadExportFile(path, repository, content, rows);
    if (!content.hasAttributeList) RefuseFile(loadedPath, "DoorsModule/Attributes");
    if (!content.hasObjectList) RefuseFile(loadedPath, "DoorsModule/Objects");
    ExportRecord early(rows->Slots());
    for (const ExportElement& record : content.objects) {
        early.Assign(record);
        rows->Add(early);
    }
    content.objects = {};

    // The objects are read and checked before the options follow the file, so that a file
    // refused for a broken record or for its content leaves the stored options as they were.
    CellTable values = rows->Table(loadedPath);
    std::vector<std::optional<int>> parentRows = CheckModuleContent(values);
    if (options.RefreshDoorsAttributesFromXML(*AttributeListDocument(content.attributes), false)) options.Save();
    values_ = std::move(values);
    AssignPositions(parentRows);
    parentRows_ = std::move(parentRows);
}

// Reads the export, or, when the parser rejects it, its repaired copy; answers which file the
// content came from. Once a file's attribute list is read, `rows` reads its object records.
std::string DoorsDoc::ReadExportFile(const std::string& path, host::Repository& repository, ExportContent& content,
                                     std::optional<ValueRows>& rows) {
    const ExportReading reading{[&](const std::vector<ExportElement>& attributes) {
                                    ResolveNodes(attributes);
                                    return rows.emplace(fields_).Slots();
                                },
                                [&](const ExportRecord& record) { rows->Add(record); }};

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
// the top-level objects (those with an empty parent). A parent is the object whose identifier
// the parent text matches exactly: the check resolved it ignoring letter case, and as the
// identifiers are unique that way, only the resolved row can match exactly. Rows that no chain
// from the top reaches keep an empty position. The check refused cycles, so each walk up ends.
void DoorsDoc::AssignPositions(const std::vector<std::optional<int>>& parentRows) {
    const auto rows = static_cast<std::size_t>(values_.Rows());
    constexpr int kTop = 0;
    constexpr int kUnreached = -1;
    std::vector<int> parentOf(rows, kUnreached);  // kTop, or the row of the exact parent
    for (int row = 1; row < values_.Rows(); ++row) {
        const std::string_view parent = values_.At(row, kParentColumn).TextView();
        const std::optional<int> resolved = parentRows[static_cast<std::size_t>(row)];
        if (parent.empty())
            parentOf[static_cast<std::size_t>(row)] = kTop;
        else if (resolved && values_.At(*resolved, kIdentifierColumn).TextView() == parent)
            parentOf[static_cast<std::size_t>(row)] = *resolved;
    }

    enum class Reach : char { kUnknown, kYes, kNo };
    std::vector<Reach> reach(rows, Reach::kUnknown);
    std::vector<int> path;
    for (int start = 1; start < values_.Rows(); ++start) {
        int row = start;
        while (row > kTop && reach[static_cast<std::size_t>(row)] == Reach::kUnknown) {
            path.push_back(row);
            row = parentOf[static_cast<std::size_t>(row)];
        }
        const Reach found = row == kTop || (row > kTop && reach[static_cast<std::size_t>(row)] == Reach::kYes)
                                ? Reach::kYes
                                : Reach::kNo;
        for (int walked : path) reach[static_cast<std::size_t>(walked)] = found;
        path.clear();
    }

    std::vector<std::int32_t> lastPosition(rows, 0);  // per parent row, kTop for the top level
    for (int row = 1; row < values_.Rows(); ++row) {
        if (reach[static_cast<std::size_t>(row)] != Reach::kYes) continue;
        std::int32_t& position = lastPosition[static_cast<std::size_t>(parentOf[static_cast<std::size_t>(row)])];
        position += kPositionStep;
        values_.Set(row, kPositionColumn, position);
    }
}

}  // namespace torvik
