// A snapshot of the elements that earlier imports created in the linked package, and the
// writer of single values into elements. One class in two sources, by what each half does:
// - OVDocLoad.cpp reads the snapshot: AddTarget, Load, GetData, PackageIdOf, and GetTrashCan;
// - ElementWriter.cpp writes into elements: UpdateField, Holds, SetElementValue, SaveElement,
//   UseElement, and RequireElement, IsRtf, RtfToNotes, IsInCollection.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CellTable.h"
#include "import/ObjectNumber.h"
#include "platform/Error.h"
#include "platform/Host.h"

namespace torvik {

class ElementTaggedValues;
class frmImport;
class IdIndex;

// A mapping target that names no element field.
inline constexpr std::uint32_t kErrUnknownField = kAddinErrorBase + 1;

// What a column of the record table holds: an element field, a tagged value or a value
// calculated from the element.
struct TargetSpec {
    static constexpr std::int32_t kField = 0;
    static constexpr std::int32_t kTaggedValue = 1;
    static constexpr std::int32_t kCalculated = 2;
    std::int32_t Kind = kField;
    std::string Name;
    // The rule's attribute is gone from the module: this run neither compares nor writes it.
    bool LeftOut = false;
};

// The Value of a tagged value too long for it, whose text is in its notes instead.
inline constexpr std::string_view kMemoValue = "<memo>";

// Target names whose tagged values the host refused in this run.
using ExcludedTargets = std::vector<std::string>;

class OVDoc {
public:
    OVDoc();
    host::PackagePtr Package;
    host::Repository* Repository = nullptr;
    // Receives a line for the progress list about something Load worked around: an element
    // whose parent element is not itself in the snapshot. May stay empty.
    std::function<void(const std::string&)> Notice;
    // Receives the progress text of each change UpdateField makes to a mapped value of an
    // existing element that is more than a change of place: not its parent or position, nor
    // the object number alone (ObjectNumber.h). May stay empty.
    std::function<void(const std::string& change)> ChangeNoted;
    // About how many tagged values one answer of the host holds: they are asked for by ranges of
    // element ids, so that no answer holds all of them (at 100,000 elements that answer alone
    // would be larger than the export).
    std::int64_t TaggedValuesPerQuery = 100000;

    // --- the snapshot (OVDocLoad.cpp) ---

    // Reads the imported elements of Package and of its Trash Can: the range of their tagged
    // values, the tagged values range by range, then the elements, each answer read in one
    // pass. Rows come in ascending element id; column 0 the id, column c the current value of
    // target c.
    void Load();
    // "(Tagged Value) <name>": the tagged value of that name; "(Calculated) <name>": a value
    // calculated from the element (its parent in column 3, its position in column 4); any
    // other text: the element field of that name.
    void AddTarget(const std::string& target);
    // Where the value of the target added last holds the object number; none unless set.
    void SetNumberedValue(NumberedValue numbered);
    // The table itself: callers only read it, so a 100,000-row table is not copied.
    const CellTable& GetData() const;
    const std::vector<TargetSpec>& Targets() const { return targets_; }
    // Takes target `field` out of this run: it is held by every element and never written.
    void LeaveOut(std::int16_t field);
    // The package that held the element of a record (1 to M) when Load read it.
    std::int32_t PackageIdOf(int row) const;
    // Asks the host which element fields whose record holds a line break the element holds
    // exactly as recorded, so that Holds need not read those elements: the host's answer ends
    // every line the XML way, but a text holds the record's CR LF pairs exactly when it has as
    // many characters as the record, as every other line break it may hold is one character.
    // This takes the host to keep every CR of a text in its answer or none.
    void ConfirmLineBreaks();

    // --- the element writer (ElementWriter.cpp) ---

    // Writes one value into the element of that row. A tagged value is saved at once; element
    // fields, the parent and the position are set on the element and saved together by
    // SaveElement, or before the next call moves on to another element.
    void UpdateField(frmImport& frm, const IdIndex& idIndex, ExcludedTargets& excludedTargets,
                     const std::vector<std::int32_t>& newElementIds, std::int32_t row, std::int16_t field,
                     CellView value, const std::string& progressId);
    // The progress line and the tally of UpdateField for a change of an existing element (row 1
    // to M), without writing: for a value that SetOnElement set earlier, so that the element
    // was saved once for all its changes. False, reporting nothing, when the target is excluded.
    bool ReportChange(frmImport& frm, const ExcludedTargets& excludedTargets, std::int32_t row, std::int16_t field,
                      CellView value, const std::string& progressId) const;
    // Sets the value of target `field` on the element of an existing row (1 to M; fetched when
    // it is not the current one) as UpdateField would, to be saved with its other changes.
    void SetOnElement(const IdIndex& idIndex, const ExcludedTargets& excludedTargets,
                      const std::vector<std::int32_t>& newElementIds, std::int32_t row, std::int16_t field,
                      CellView value);
    // Whether the element of record `row` already holds `value` in target `field` (a field or a
    // tagged value) as UpdateField would write it. The record answers unless its text may hide
    // what the element holds: the host's answer ends every line the XML way, so a CR LF read
    // back may be stored as a CR or LF alone, and a long tagged value reads as its "<memo>" mark.
    // The element itself is read then, unless ConfirmLineBreaks found the text exact.
    bool Holds(std::int32_t row, std::int16_t field, CellView value);
    // Sets the value of target `field` on the element without saving it: an element field, the
    // parent (resolved as UpdateField resolves it) or the position. False when the target sets
    // nothing on the element itself: a tagged value, the level, a name that is no element field,
    // or a target excluded in this run.
    bool SetElementValue(host::Element& element, const IdIndex& idIndex, const ExcludedTargets& excludedTargets,
                         const std::vector<std::int32_t>& newElementIds, std::int16_t field, CellView value) const;
    // Saves what UpdateField set on the current element, if anything.
    void SaveElement();
    // Makes an element just created and saved the current one, so that writing its values does
    // not fetch it again; `changed`: it holds changes that SaveElement is to save with the others.
    void UseElement(host::ElementPtr element, bool changed = false);

private:
    std::vector<std::size_t> TaggedColumns() const;
    ElementTaggedValues ReadTaggedValues(const std::string& packageList) const;
    void ReadRecords(const std::string& packageList, ElementTaggedValues& tagged);
    static std::optional<CellView> KnownParent(std::string_view parentId, const ElementTaggedValues& tagged);
    Cell ParentCell(std::string_view parentId, CellView identifierValue, const ElementTaggedValues& tagged) const;

    const TargetSpec& Target(std::int16_t field) const;
    host::Element& ElementWithId(std::int32_t id);

    std::vector<TargetSpec> targets_;  // index 0 unused
    std::vector<NumberedValue> numbered_;  // by target, index 0 unused
    CellTable records_;
    std::vector<std::int32_t> packageIds_;  // per record row, 0 for row 0
    // By row and column: ConfirmLineBreaks found the text exactly as the element holds it.
    std::vector<bool> confirmedTexts_;
    // The text that Holds last read from an element, for the change line that may follow:
    // the old text as the element holds it, not as the record's answer spelled it.
    struct StoredText {
        std::int32_t row;
        std::int16_t field;
        std::string text;
    };
    std::optional<StoredText> lastRead_;
    std::string OldText(std::int32_t row, std::int16_t field) const;
    host::ElementPtr currentElement_;
    bool unsaved_ = false;  // currentElement_ has values that are not saved yet
};

// The "Trash Can" child package of a package, or nullptr; every error of the lookup is ignored.
host::PackagePtr GetTrashCan(const host::PackagePtr& package);
// The element with that id; throws torvik::Error from `source` when the model has none.
host::ElementPtr RequireElement(host::Repository& repository, std::int32_t id, const char* source);
inline bool IsRtf(std::string_view text) { return text.starts_with("{\\rtf1"); }  // asked of every value
std::string RtfToNotes(host::Repository& repository, const std::string& text);
bool IsInCollection(const std::vector<std::string>& collection, const std::string& value);

}  // namespace torvik
