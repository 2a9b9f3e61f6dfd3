// Reading the package snapshot: the targets, the one query and its answer.
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/AsciiCase.h"
#include "common/Errors.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "import/ImportText.h"
#include "import/OVDoc.h"
#include "import/TableColumns.h"
#include "options/MappingLine.h"
#include "platform/Xml.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "OVDoc.Load";
constexpr std::string_view kCalculatedPrefix = "(Calculated)";
constexpr std::string_view kIdentifierProperty = "Object Identifier";
constexpr std::string_view kMemoValue = "<memo>";

// Element field names and the database columns they are read from.
constexpr std::pair<std::string_view, std::string_view> kFieldColumns[] = {
    {"Name", "Name"},     {"Alias", "Alias"},       {"Author", "Author"},     {"Phase", "Phase"},
    {"Version", "Version"}, {"Status", "Status"},   {"Notes", "Note"},        {"Priority", "PDATA2"},
    {"Difficulty", "PDATA3"}, {"KeyWords", "PDATA5"}};

std::string_view FieldColumn(const std::string& name) {
    for (const auto& [field, column] : kFieldColumns)
        if (field == name) return column;
    throw Error(kErrUnknownField, kSource, "Unknown field: " + name);
}

// The text after the prefix and the blank that follows it.
std::string AfterPrefix(const std::string& target, std::string_view prefix) {
    return target.size() > prefix.size() + 1 ? target.substr(prefix.size() + 1) : std::string();
}

}  // namespace

// The columns of one row of the host's answer. A column is looked up as the query writes its
// name, then in upper case, then in lower case, since the host may answer in the database's
// own case.
struct OVDoc::AnswerRow {
    explicit AnswerRow(const platform::XmlNodePtr& row) {
        for (platform::XmlNodePtr& child : row->ChildElements()) {
            std::string name = child->Name();
            columns.emplace_back(std::move(name), std::move(child));
        }
    }
    platform::XmlNodePtr Find(std::string_view column) const {
        for (const std::string& form : {std::string(column), AsciiUpper(column), AsciiLower(column)})
            for (const auto& [name, node] : columns)
                if (name == form) return node;
        return nullptr;
    }
    std::optional<std::string> Text(std::string_view column) const {
        platform::XmlNodePtr node = Find(column);
        if (!node) return std::nullopt;
        return node->Text();
    }
    // A tagged value's text: a text longer than the host keeps in Value is stored as "<memo>"
    // with the text in Notes, and read from there, so that it compares equal to the DOORS value.
    std::optional<std::string> TaggedValueText() const {
        std::optional<std::string> value = Text("Value");
        if (value == kMemoValue)
            if (std::optional<std::string> notes = Text("Notes")) return notes;
        return value;
    }
    std::vector<std::pair<std::string, platform::XmlNodePtr>> columns;
};

// What every record needs from the whole answer and the targets, indexed once.
struct OVDoc::Answer {
    struct Row {
        std::string objectId;
        std::optional<std::string> property;
        std::optional<std::string> value;
    };
    Answer(const platform::XmlNodePtr& data, const std::vector<TargetSpec>& targets) {
        for (platform::XmlNodePtr& node : data->ChildElements()) {
            if (node->Name() != "Row") continue;
            const AnswerRow columns(node);
            Row row{columns.Text("Object_ID").value_or(""), columns.Text("Property"), columns.TaggedValueText()};
            rowsOf[row.objectId].push_back(rows.size());
            if (row.property == kIdentifierProperty) {
                identifierRows.push_back(std::move(node));
                identifierOf.try_emplace(row.objectId, row.value.value_or(""));
            }
            rows.push_back(std::move(row));
        }
        for (std::size_t c = 1; c < targets.size(); ++c)
            if (targets[c].Kind == TargetSpec::kTaggedValue)
                taggedColumnsOf[targets[c].Name].push_back(static_cast<int>(c));
    }
    std::vector<Row> rows;                                               // answer order
    std::vector<platform::XmlNodePtr> identifierRows;                    // "Object Identifier" rows, in order
    std::unordered_map<std::string, std::string> identifierOf;           // Object_ID -> identifier (first row)
    std::unordered_map<std::string, std::vector<std::size_t>> rowsOf;    // Object_ID -> its rows
    std::unordered_map<std::string, std::vector<int>> taggedColumnsOf;   // tagged value name -> target columns
};

OVDoc::OVDoc() : targets_(1) {}

void OVDoc::AddTarget(const std::string& target) {
    TargetSpec spec;
    if (target.starts_with(kTaggedValueTarget)) {
        spec.Kind = TargetSpec::kTaggedValue;
        spec.Name = AfterPrefix(target, kTaggedValueTarget);
    } else if (target.starts_with(kCalculatedPrefix)) {
        spec.Kind = TargetSpec::kCalculated;
        spec.Name = AfterPrefix(target, kCalculatedPrefix);
    } else {
        spec.Kind = TargetSpec::kField;
        spec.Name = target;
    }
    targets_.push_back(std::move(spec));
}

const CellTable& OVDoc::GetData() const { return records_; }

void OVDoc::Load() {
    if (!Package || !Repository)
        throw Error(kErrObjectNotSet, kSource, "The package snapshot needs a package and a repository");
    std::string packageList = std::to_string(Package->NumericId());
    if (host::PackagePtr trashCan = GetTrashCan(Package)) packageList += "," + std::to_string(trashCan->NumericId());

    std::unique_ptr<platform::XmlDocument> document =
        QueryHost(*Repository, sql::kSnapshot, packageList, kSource, "answer to the package query");

    const int columns = static_cast<int>(targets_.size());
    CellTable records(1, columns);
    if (platform::XmlNodePtr data = document->SelectSingleNode("OVDATA/Dataset_0/Data")) {
        const Answer answer(data, targets_);
        if (!answer.identifierRows.empty()) {
            records = CellTable(static_cast<int>(answer.identifierRows.size()) + 1, columns);
            std::int32_t index = 0;
            for (const platform::XmlNodePtr& row : answer.identifierRows)
                ReadRow(answer, AnswerRow(row), ++index, records);
        }
    }
    records_ = std::move(records);
}

void OVDoc::ReadRow(const Answer& answer, const AnswerRow& row, std::int32_t index, CellTable& records) const {
    const std::int32_t elementId = Cell(LeadingNumber(row.Text("Object_ID").value_or(""))).AsInt32();
    records.At(index, 0) = Cell(elementId);

    for (std::size_t c = 1; c < targets_.size(); ++c) {
        const TargetSpec& target = targets_[c];
        Cell& cell = records.At(index, static_cast<int>(c));
        if (target.Kind == TargetSpec::kField) {
            if (std::optional<std::string> text = row.Text(FieldColumn(target.Name)))
                cell = Cell(LineFeedsToCrLf(*text));
        } else if (target.Kind == TargetSpec::kCalculated && c == kParentColumn) {
            const std::optional<std::string> parentId = row.Text("ParentID");
            if (!parentId) continue;
            if (LeadingNumber(*parentId) == 0) {
                cell = Cell(std::string());
                continue;
            }
            auto parent = answer.identifierOf.find(*parentId);
            if (parent != answer.identifierOf.end()) {
                cell = Cell(parent->second);
                continue;
            }
            // The parent is not an imported element of the package or its Trash Can: the
            // element counts as a top-level one, so that the import goes on, and says so.
            cell = Cell(std::string());
            if (Notice)
                Notice(ResFormat(msg::kParentNotImported, {row.Text("Value").value_or(""), *parentId}));
        } else if (target.Kind == TargetSpec::kCalculated && c == kPositionColumn) {
            if (std::optional<std::string> position = row.Text("TPos")) cell = Cell(LeadingNumber(*position));
        }
    }

    // Every tagged value of the element fills every tagged-value target of its name; a later
    // row of the same name wins.
    auto rows = answer.rowsOf.find(std::to_string(elementId));
    if (rows == answer.rowsOf.end()) return;
    for (std::size_t at : rows->second) {
        const Answer::Row& tagged = answer.rows[at];
        if (!tagged.property) continue;
        auto targetColumns = answer.taggedColumnsOf.find(*tagged.property);
        if (targetColumns == answer.taggedColumnsOf.end()) continue;
        for (int column : targetColumns->second)
            records.At(index, column) = Cell(tagged.value ? LineFeedsToCrLf(*tagged.value) : std::string());
    }
}

host::PackagePtr GetTrashCan(const host::PackagePtr& package) {
    try {
        if (!package) return nullptr;
        std::shared_ptr<host::Collection<host::Package>> packages = package->Packages();
        return packages ? packages->GetByName(ResString(msg::kTrashCanName)) : nullptr;
    } catch (const Error&) {
        return nullptr;
    }
}

}  // namespace torvik
