// Reading the package snapshot: the targets, the two queries and their answers.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/Errors.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "import/ImportText.h"
#include "import/OVDoc.h"
#include "import/TableColumns.h"
#include "options/MappingLine.h"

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

// What the snapshot keeps of an element's tagged values until its element row comes: the
// cells of the tagged-value targets, in the order of taggedColumns.
struct OVDoc::ElementTaggedValues {
    std::vector<Cell> cells;
    std::vector<std::string> identifierValues;  // the Value of each "Object Identifier" tagged value
    std::optional<std::string> identifier;      // the text of the first one
};

// What the snapshot keeps of one element with an "Object Identifier" until its records are
// made: the record's cells as far as the element's own columns and its tagged values fill them.
struct OVDoc::SnapshotElement {
    std::string objectId;
    std::int32_t packageId = 0;
    std::optional<std::string> parentId;
    std::vector<Cell> cells;                    // columns 0 to T
    std::vector<std::string> identifierValues;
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

std::int32_t OVDoc::PackageIdOf(int row) const { return packageIds_.at(static_cast<std::size_t>(row)); }

void OVDoc::Load() {
    if (!Package || !Repository)
        throw Error(kErrObjectNotSet, kSource, "The package snapshot needs a package and a repository");
    std::string packageList = std::to_string(Package->NumericId());
    if (host::PackagePtr trashCan = GetTrashCan(Package)) packageList += "," + std::to_string(trashCan->NumericId());

    // The tagged values first, so that the larger answer is read while the snapshot holds the
    // least; then only the elements that carry an identifier are kept.
    TaggedValuesByElement tagged = ReadTaggedValues(packageList);
    std::unordered_map<std::string, std::string> identifierOf;
    std::vector<SnapshotElement> elements = ReadElements(packageList, tagged, identifierOf);
    tagged = {};
    records_ = MakeRecords(elements, identifierOf);
}

// The tagged-value targets: their columns, in the order of ElementTaggedValues::cells.
std::vector<std::size_t> OVDoc::TaggedColumns() const {
    std::vector<std::size_t> columns;
    for (std::size_t c = 1; c < targets_.size(); ++c)
        if (targets_[c].Kind == TargetSpec::kTaggedValue) columns.push_back(c);
    return columns;
}

// Each element's tagged-value targets, every target of a name, a later tagged value of a name
// winning, and its "Object Identifier" values, by the element's Object_ID text.
OVDoc::TaggedValuesByElement OVDoc::ReadTaggedValues(const std::string& packageList) const {
    enum : std::size_t { kObjectId, kProperty, kValue, kNotes };
    const std::vector<std::size_t> taggedColumns = TaggedColumns();
    TaggedValuesByElement tagged;
    QueryHostRows(*Repository, sql::kSnapshotTaggedValues, packageList, {"Object_ID", "Property", "Value", "Notes"},
                  [&](const HostRow& row) {
        const std::optional<std::string_view> property = row.Column(kProperty);
        if (!property) return;
        const bool isIdentifier = *property == kIdentifierProperty;
        const auto target = std::find_if(taggedColumns.begin(), taggedColumns.end(), [&](std::size_t column) {
            return targets_[column].Name == *property;
        });
        if (!isIdentifier && target == taggedColumns.end()) return;
        ElementTaggedValues& owner = tagged[std::string(row.Column(kObjectId).value_or(""))];
        // A text longer than the host keeps in Value is stored as "<memo>" with the text in
        // Notes, and read from there, so that it compares equal to the DOORS value.
        std::optional<std::string_view> text = row.Column(kValue);
        if (text == kMemoValue && row.Column(kNotes)) text = row.Column(kNotes);
        if (isIdentifier) {
            owner.identifierValues.emplace_back(row.Column(kValue).value_or(""));
            if (!owner.identifier) owner.identifier = std::string(text.value_or(""));
        }
        if (target == taggedColumns.end()) return;
        owner.cells.resize(taggedColumns.size());
        for (std::size_t slot = static_cast<std::size_t>(target - taggedColumns.begin()); slot < taggedColumns.size();
             ++slot)
            if (targets_[taggedColumns[slot]].Name == *property)
                owner.cells[slot] = Cell(text ? LineFeedsToCrLf(*text) : std::string());
    }, kSource, "answer to the package's tagged value query");
    return tagged;
}

// The elements of the packages that carry an "Object Identifier", one answer row each, with
// the element fields and the position the targets read and the tagged values taken over from
// `tagged`; `identifierOf` gets each one's identifier by its Object_ID text. The fields of an
// element are only read here; a target that names no element field stops the load once a
// record would need it (see MakeRecords).
std::vector<OVDoc::SnapshotElement> OVDoc::ReadElements(const std::string& packageList, TaggedValuesByElement& tagged,
                                                        std::unordered_map<std::string, std::string>& identifierOf) const {
    enum : std::size_t { kObjectId, kPackageId, kParentId, kTPos };
    std::vector<std::string_view> columns = {"Object_ID", "Package_ID", "ParentID", "TPos"};
    std::vector<std::pair<int, std::size_t>> fieldReads;  // target column, answer column
    for (std::size_t c = 1; c < targets_.size(); ++c) {
        if (targets_[c].Kind != TargetSpec::kField) continue;
        if (const std::optional<std::string_view> column = FieldColumn(targets_[c].Name)) {
            fieldReads.emplace_back(static_cast<int>(c), columns.size());
            columns.push_back(*column);
        }
    }
    const bool readsPosition =
        targets_.size() > kPositionColumn && targets_[kPositionColumn].Kind == TargetSpec::kCalculated;
    const std::vector<std::size_t> taggedColumns = TaggedColumns();

    std::vector<SnapshotElement> elements;
    QueryHostRows(*Repository, sql::kSnapshot, packageList, columns, [&](const HostRow& row) {
        // The first row of an Object_ID takes its tagged values; an element without an
        // identifier is no part of the snapshot.
        auto own = tagged.find(std::string(row.Column(kObjectId).value_or("")));
        if (own == tagged.end() || own->second.identifierValues.empty()) return;
        SnapshotElement element;
        element.objectId = own->first;
        element.packageId = Cell(LeadingNumber(row.Column(kPackageId).value_or(""))).AsInt32();
        if (const std::optional<std::string_view> parentId = row.Column(kParentId))
            element.parentId = std::string(*parentId);
        element.cells.resize(targets_.size());
        for (const auto& [target, column] : fieldReads)
            if (const std::optional<std::string_view> text = row.Column(column))
                element.cells[static_cast<std::size_t>(target)] = Cell(LineFeedsToCrLf(*text));
        if (readsPosition)
            if (const std::optional<std::string_view> position = row.Column(kTPos))
                element.cells[kPositionColumn] = Cell(LeadingNumber(*position));
        ElementTaggedValues& values = own->second;
        for (std::size_t slot = 0; slot < values.cells.size(); ++slot)
            element.cells[taggedColumns[slot]] = std::move(values.cells[slot]);
        element.identifierValues = std::move(values.identifierValues);
        identifierOf.try_emplace(element.objectId, std::move(*values.identifier));
        tagged.erase(own);
        elements.push_back(std::move(element));
    }, kSource, "answer to the package query");
    return elements;
}

// One record per "Object Identifier" tagged value, in ascending element id: an element
// without one is not part of the snapshot.
CellTable OVDoc::MakeRecords(std::vector<SnapshotElement>& elements,
                             const std::unordered_map<std::string, std::string>& identifierOf) {
    std::size_t count = 0;
    for (const SnapshotElement& element : elements) count += element.identifierValues.size();
    const int columns = static_cast<int>(targets_.size());
    CellTable records(static_cast<int>(count) + 1, columns);
    packageIds_.assign(count + 1, 0);
    if (count == 0) return records;
    for (std::size_t c = 1; c < targets_.size(); ++c)
        if (targets_[c].Kind == TargetSpec::kField) FieldColumn(targets_[c].Name, true);
    const bool readsParent =
        targets_.size() > kParentColumn && targets_[kParentColumn].Kind == TargetSpec::kCalculated;

    int index = 0;
    for (SnapshotElement& element : elements) {
        const std::size_t identifiers = element.identifierValues.size();
        for (std::size_t k = 0; k < identifiers; ++k) {
            ++index;
            records.At(index, 0) = Cell(Cell(LeadingNumber(element.objectId)).AsInt32());
            packageIds_[static_cast<std::size_t>(index)] = element.packageId;
            // The element's last record takes its cells, the others copy them.
            for (int c = 1; c < columns; ++c) {
                Cell& cell = element.cells[static_cast<std::size_t>(c)];
                records.At(index, c) = k + 1 == identifiers ? std::move(cell) : cell;
            }
            if (readsParent)
                records.At(index, kParentColumn) = ParentCell(element, element.identifierValues[k], identifierOf);
        }
        element.cells = {};
    }
    return records;
}

// The parent element's identifier; the empty text at the top of the package.
Cell OVDoc::ParentCell(const SnapshotElement& element, const std::string& identifierValue,
                       const std::unordered_map<std::string, std::string>& identifierOf) const {
    if (!element.parentId) return Cell();
    if (LeadingNumber(*element.parentId) == 0) return Cell(std::string());
    auto parent = identifierOf.find(*element.parentId);
    if (parent != identifierOf.end()) return Cell(parent->second);
    // The parent is not an imported element of the package or its Trash Can: the element
    // counts as a top-level one, so that the import goes on, and says so.
    if (Notice) Notice(ResFormat(msg::kParentNotImported, {identifierValue, *element.parentId}));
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
