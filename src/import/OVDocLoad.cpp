// Reading the package snapshot: the targets, the queries and their answers.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "common/Errors.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/ElementTaggedValues.h"
#include "import/HostQuery.h"
#include "import/ImportText.h"
#include "import/OVDoc.h"
#include "import/TableColumns.h"
#include "import/TaggedValueRanges.h"
#include "import/TextLengthQuery.h"
#include "import/TextPlaces.h"
#include "options/MappingLine.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "OVDoc.Load";
constexpr std::string_view kCalculatedPrefix = "(Calculated)";

// Element field names and the database columns they are read from.
constexpr std::pair<std::string_view, std::string_view> kFieldColumns[] = {
    {"Name", "Name"},     {"Alias", "Alias"},       {"Author", "Author"},     {"Phase", "Phase"},
    {"Version", "Version"}, {"Status", "Status"},   {"Notes", "Note"},        {"Priority", "PDATA2"},
    {"Difficulty", "PDATA3"}, {"KeyWords", "PDATA5"}};

// The column an element field is read from; none, or with `required` an error, for a name
// that is no element field.
std::optional<std::string_view> FieldColumn(const std::string& name, bool required = false) {
    for (const auto& [field, column] : kFieldColumns)
        if (field == name) return column;
    if (required) throw Error(kErrUnknownField, kSource, "Unknown field: " + name);
    return std::nullopt;
}

// The text after the prefix and the blank that follows it.
std::string AfterPrefix(const std::string& target, std::string_view prefix) {
    return target.size() > prefix.size() + 1 ? target.substr(prefix.size() + 1) : std::string();
}

}  // namespace

OVDoc::OVDoc() : targets_(1), numbered_(1) {}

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
    numbered_.emplace_back();
}

void OVDoc::SetNumberedValue(NumberedValue numbered) { numbered_.back() = std::move(numbered); }

const CellTable& OVDoc::GetData() const { return records_; }

std::int32_t OVDoc::PackageIdOf(int row) const { return packageIds_.at(static_cast<std::size_t>(row)); }

void OVDoc::Load() {
    if (!Package || !Repository)
        throw Error(kErrObjectNotSet, kSource, "The package snapshot needs a package and a repository");
    std::string packageList = std::to_string(Package->NumericId());
    if (host::PackagePtr trashCan = GetTrashCan(Package)) packageList += "," + std::to_string(trashCan->NumericId());

    // The tagged values first, so that the larger answer is read while the snapshot holds the
    // least; then the records are written as the elements come.
    ElementTaggedValues tagged = ReadTaggedValues(packageList);
    ReadRecords(packageList, tagged);
}

// The tagged-value targets: their columns, in the order of the slots of ElementTaggedValues.
std::vector<std::size_t> OVDoc::TaggedColumns() const {
    std::vector<std::size_t> columns;
    for (std::size_t c = 1; c < targets_.size(); ++c)
        if (targets_[c].Kind == TargetSpec::kTaggedValue) columns.push_back(c);
    return columns;
}

// Each element's tagged-value targets, every target of a name, a later tagged value of a name
// winning, and its "Object Identifier" values, by the element's Object_ID text. The ranges of
// element ids are read in ascending order, so the rows come as one answer would give them.
ElementTaggedValues OVDoc::ReadTaggedValues(const std::string& packageList) const {
    enum : std::size_t { kObjectId, kProperty, kValue, kNotes };
    const std::vector<std::size_t> taggedColumns = TaggedColumns();
    ElementTaggedValues tagged(taggedColumns.size());
    // The slots that each targeted tagged value name fills, so that a row looks its name up once.
    TextPlaces<ExactKeys> targetNames;
    std::vector<std::vector<std::size_t>> slotsOfName;  // by the name's place in targetNames
    for (std::size_t slot = 0; slot < taggedColumns.size(); ++slot) {
        const std::size_t place = targetNames.Insert(targets_[taggedColumns[slot]].Name).value_or(slotsOfName.size());
        if (place == slotsOfName.size()) slotsOfName.emplace_back();
        slotsOfName[place].push_back(slot);
    }
    std::string converted;
    const auto onRow = [&](const HostRow& row) {
        const std::optional<std::string_view> property = row.Column(kProperty);
        if (!property) return;
        const bool isIdentifier = *property == kIdentifierAttribute;
        const std::optional<std::size_t> name = targetNames.Find(*property);
        if (!isIdentifier && !name) return;
        const int element = tagged.Element(row.Column(kObjectId).value_or(""));
        // A text longer than the host keeps in Value is stored as "<memo>" with the text in
        // Notes, and read from there, so that it compares equal to the DOORS value.
        std::optional<std::string_view> text = row.Column(kValue);
        if (text == kMemoValue && row.Column(kNotes)) text = row.Column(kNotes);
        if (isIdentifier) tagged.AddIdentifier(element, row.Column(kValue).value_or(""), text.value_or(""));
        if (!name) return;
        const std::string_view cell = LineFeedsToCrLf(text.value_or(""), converted);
        for (const std::size_t slot : slotsOfName[*name]) tagged.SetCell(element, slot, cell);
    };

    const ElementIdSpan span = ReadElementIdSpan(*Repository, packageList, kSource);
    // At most one entry per element.
    tagged.Reserve(static_cast<std::size_t>(std::min(span.count, span.highest - span.lowest + 1)));
    ForEachTaggedValueRange(span, TaggedValuesPerQuery, [&](std::int64_t first, std::int64_t last) {
        std::int64_t rows = 0;
        QueryHostRows(*Repository, sql::kSnapshotTaggedValues, {packageList, std::to_string(first), std::to_string(last)},
                      {"Object_ID", "Property", "Value", "Notes"}, [&](const HostRow& row) {
            ++rows;
            onRow(row);
        }, kSource, "answer to the package's tagged value query");
        return rows;
    });
    return tagged;
}

// One record per "Object Identifier" tagged value of an element of the packages, in the
// answer's order (ascending element id), with the element fields and the position the targets
// read and the tagged values taken over from `tagged`: an element without one is not part of
// the snapshot. The fields of an element are only read here; a target that names no element
// field stops the load once there is a record.
void OVDoc::ReadRecords(const std::string& packageList, ElementTaggedValues& tagged) {
    enum : std::size_t { kObjectId, kPackageId, kParentId, kTPos };
    std::vector<std::string_view> answerColumns = {"Object_ID", "Package_ID", "ParentID", "TPos"};
    std::vector<std::pair<std::size_t, std::size_t>> fieldReads;  // target column, answer column
    for (std::size_t c = 1; c < targets_.size(); ++c) {
        if (targets_[c].Kind != TargetSpec::kField) continue;
        if (const std::optional<std::string_view> column = FieldColumn(targets_[c].Name)) {
            fieldReads.emplace_back(c, answerColumns.size());
            answerColumns.push_back(*column);
        }
    }
    const bool readsPosition =
        targets_.size() > kPositionColumn && targets_[kPositionColumn].Kind == TargetSpec::kCalculated;
    const bool readsParent =
        targets_.size() > kParentColumn && targets_[kParentColumn].Kind == TargetSpec::kCalculated;
    const std::vector<std::size_t> taggedColumns = TaggedColumns();
    const int columns = static_cast<int>(targets_.size());

    // The table's cells are written in place, row 0 first. The parent column holds the
    // parent's identifier once its record is made (the host answers in ascending id, so a
    // parent made before its children comes first); until then the element's ParentID text.
    CellTable records(1, columns);
    std::vector<std::int32_t> packageIds(1, 0);
    std::vector<int> identifierValueOf(1, -1);  // per record: its identifier value in `tagged`
    std::vector<int> parentsPending;            // the records whose parent column holds a ParentID
    std::string converted;

    QueryHostRows(*Repository, sql::kSnapshot, {packageList}, answerColumns, [&](const HostRow& row) {
        // The first row of an Object_ID takes its tagged values.
        const std::string_view objectId = row.Column(kObjectId).value_or("");
        const std::optional<int> element = tagged.Find(objectId);
        if (!element || tagged.Taken(*element) || tagged.IdentifierCount(*element) == 0) return;
        const int first = records.AddRow();
        records.Set(first, 0, CellView(LeadingNumber(objectId)).AsInt32());
        for (const auto& [target, column] : fieldReads)
            if (const std::optional<std::string_view> text = row.Column(column))
                records.Set(first, static_cast<int>(target), CellView(LineFeedsToCrLf(*text, converted)));
        if (readsPosition)
            if (const std::optional<std::string_view> position = row.Column(kTPos))
                records.Set(first, kPositionColumn, LeadingNumber(*position));
        for (std::size_t slot = 0; slot < taggedColumns.size(); ++slot)
            records.Set(first, static_cast<int>(taggedColumns[slot]), tagged.Cell(*element, slot));
        bool parentPending = false;
        if (readsParent)
            if (const std::optional<std::string_view> parentId = row.Column(kParentId)) {
                const std::optional<CellView> parent = KnownParent(*parentId, tagged);
                records.Set(first, kParentColumn, parent.value_or(CellView(*parentId)));
                parentPending = !parent;
            }
        if (parentPending) parentsPending.push_back(first);
        // Each further identifier is a record of its own with the same cells.
        for (std::size_t k = 1; k < tagged.IdentifierCount(*element); ++k) {
            const int copy = records.AddRow();
            for (int c = 0; c < columns; ++c) records.Set(copy, c, records.At(first, c));
            if (parentPending) parentsPending.push_back(copy);
        }

        const std::int32_t packageId = CellView(LeadingNumber(row.Column(kPackageId).value_or(""))).AsInt32();
        for (int value = tagged.FirstIdentifierValue(*element); value >= 0; value = tagged.NextIdentifierValue(value)) {
            packageIds.push_back(packageId);
            identifierValueOf.push_back(value);
        }
        tagged.Take(*element);
    }, kSource, "answer to the package query");

    const int rows = static_cast<int>(packageIds.size());
    if (rows > 1)
        for (std::size_t c = 1; c < targets_.size(); ++c)
            if (targets_[c].Kind == TargetSpec::kField) FieldColumn(targets_[c].Name, true);
    for (const int r : parentsPending) {
        const Cell parent = ParentCell(records.At(r, kParentColumn).TextView(),
                                       tagged.IdentifierValue(identifierValueOf[static_cast<std::size_t>(r)]), tagged);
        records.Set(r, kParentColumn, parent);
    }
    records_ = std::move(records);
    packageIds_ = std::move(packageIds);
    confirmedTexts_.clear();
}

namespace {

// Whether the record of a text may show CR LF pairs that the element holds as single line
// breaks, and the host can tell by the text's length: every CR stands before a LF (a host
// that keeps a CR in its answer keeps all), and no character lies beyond 16 bits, which some
// databases count as two.
bool LengthTellsLineBreaks(std::string_view text) {
    if (text.find("\r\n") == std::string_view::npos) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) return false;
        if (static_cast<unsigned char>(text[at]) >= 0xF0) return false;
    }
    return true;
}

}  // namespace

void OVDoc::ConfirmLineBreaks() {
    if (!Repository) throw Error(kErrObjectNotSet, kSource, "The package snapshot needs a repository");
    const int rows = records_.Rows();
    const std::size_t columns = static_cast<std::size_t>(records_.Columns());
    for (std::size_t c = 1; c < targets_.size() && c < columns; ++c) {
        if (targets_[c].Kind != TargetSpec::kField) continue;
        const std::optional<std::string_view> column = FieldColumn(targets_[c].Name);
        if (!column) continue;
        std::vector<TextLength> texts;
        std::vector<int> textRows;
        for (int r = 1; r < rows; ++r) {
            const CellView cell = records_.At(r, static_cast<int>(c));
            if (!cell.IsText() || !LengthTellsLineBreaks(cell.TextView())) continue;
            const std::size_t characters = CharacterCount(cell.TextView());
            if (characters > kMaxLengthPattern) continue;
            texts.push_back({records_.At(r, 0).AsInt32(), characters});
            textRows.push_back(r);
        }
        if (texts.empty()) continue;
        const std::unordered_set<std::int32_t> exact = ElementsWithTextLength(*Repository, *column, texts, kSource);
        if (exact.empty()) continue;
        confirmedTexts_.resize(static_cast<std::size_t>(rows) * columns);
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (exact.contains(texts[k].elementId))
                confirmedTexts_[static_cast<std::size_t>(textRows[k]) * columns + c] = true;
    }
}

// The parent column of an element with that ParentID text: the empty text at the top of the
// package, else the parent element's identifier once its records are made; none before.
std::optional<CellView> OVDoc::KnownParent(std::string_view parentId, const ElementTaggedValues& tagged) {
    if (LeadingNumber(parentId) == 0) return CellView(std::string_view());
    if (const std::optional<int> parent = tagged.Find(parentId); parent && tagged.Taken(*parent))
        return tagged.Identifier(*parent);
    return std::nullopt;
}

// The parent column once every element is read; `identifierValue`: the record's own
// identifier, for the notice.
Cell OVDoc::ParentCell(std::string_view parentId, CellView identifierValue, const ElementTaggedValues& tagged) const {
    if (const std::optional<CellView> parent = KnownParent(parentId, tagged)) return Cell(*parent);
    // The parent is not an imported element of the package or its Trash Can: the element
    // counts as a top-level one, so that the import goes on, and says so.
    if (Notice) Notice(ResFormat(msg::kParentNotImported, {identifierValue.Text(), std::string(parentId)}));
    return Cell(std::string());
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
