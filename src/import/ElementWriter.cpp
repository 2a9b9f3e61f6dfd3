// Writing one mapped DOORS value into one element, telling whether an element already holds
// one, and the value rules the synchronisation applies before it compares and writes.
#include <algorithm>
#include <string_view>

#include "common/Errors.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "import/IdIndex.h"
#include "import/ImportText.h"
#include "import/OVDoc.h"
#include "import/TableColumns.h"
#include "import/TaggedValueText.h"
#include "import/frmImport.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "OVDoc.UpdateField";

// Item `n` (1-based) of the ids of the elements created in this run.
std::int32_t NewElementId(const std::vector<std::int32_t>& newElementIds, std::int32_t n) {
    // `n` counts from 1 and the list from 0, so 1 is the first element created; 0 or a number past
    // the end throws.
    if (n < 1 || static_cast<std::size_t>(n) > newElementIds.size())
        throw Error(kErrSubscript, kSource,
                    "Row " + std::to_string(n) + " of the new elements does not exist: " +
                        std::to_string(newElementIds.size()) + " were created");
    return newElementIds[static_cast<std::size_t>(n - 1)];
}

// Finds the tagged value by name or creates it, and saves it here at once, so the element's
// unsaved_ flag plays no part in it.
void WriteTaggedValue(frmImport& frm, host::Element& element, const std::string& name, const std::string& text,
                      ExcludedTargets& excludedTargets) {
    std::shared_ptr<host::Collection<host::TaggedValue>> taggedValues = element.TaggedValues();
    host::TaggedValuePtr taggedValue = taggedValues->GetByName(name);
    if (!taggedValue) taggedValue = taggedValues->Create(name, "");
    if (!FitsTaggedValue(text)) {
        // A text too long for the value goes into the notes, with the marker in its place; Holds
        // follows the same marker back to the notes.
        taggedValue->SetValue(std::string(kMemoValue));
        taggedValue->SetNotes(text);
    } else {
        taggedValue->SetValue(text);  // the notes keep any earlier long text
    }
    try {
        taggedValue->Save();
    } catch (const Error& error) {
        // The host refused this tagged value: say so and leave the target alone for the rest
        // of the run; the synchronisation offers to drop it from the mapping.
        frm.Progress(ResFormat(msg::kErrorLine, {error.Description()}));
        excludedTargets.push_back(name);
    }
}

}  // namespace

// Writes one value to a recorded element or to one created in this run. Rows beyond the last
// record stand for new elements in order of creation: with 50 as the last record, row 52 is the
// second new element. Only recorded elements are reported as changed and tallied.
void OVDoc::UpdateField(frmImport& frm, const IdIndex& idIndex, ExcludedTargets& excludedTargets,
                        const std::vector<std::int32_t>& newElementIds, std::int32_t row, std::int16_t field,
                        CellView value, const std::string& progressId) {
    const TargetSpec& target = Target(field);
    if (target.LeftOut) return;
    // Row 0 is no record, so the last record is Rows() - 1; an empty table gives 0 rather than -1,
    // and row 1 is then the first new element.
    const std::int32_t lastRecord = std::max(records_.Rows() - 1, 0);
    std::int32_t id = 0;
    if (row > lastRecord) {
        // ReportChange does this check for recorded rows; new elements bypass it, so it is made
        // here.
        if (IsInCollection(excludedTargets, target.Name)) return;
        id = NewElementId(newElementIds, row - lastRecord);
    } else {
        if (!ReportChange(frm, excludedTargets, row, field, value, progressId)) return;
        id = records_.At(row, 0).AsInt32();
    }

    host::Element& element = ElementWithId(id);
    // Tagged values are saved as they are written, while fields, parent and position only mark the
    // element unsaved, so that several of them go into one save.
    if (target.Kind == TargetSpec::kTaggedValue)
        WriteTaggedValue(frm, element, target.Name, value.Text(), excludedTargets);
    else if (SetElementValue(element, idIndex, excludedTargets, newElementIds, field, value))
        unsaved_ = true;
}

// Reports a change and returns whether the write should follow; false means that the target is
// left out or excluded, and then nothing is reported.
bool OVDoc::ReportChange(frmImport& frm, const ExcludedTargets& excludedTargets, std::int32_t row,
                         std::int16_t field, CellView value, const std::string& progressId) const {
    const TargetSpec& target = Target(field);
    if (target.LeftOut || IsInCollection(excludedTargets, target.Name)) return false;
    const std::string oldText = OldText(row, field);
    const std::string change = target.Name + ": " + oldText + " --> " + value.Text();
    frm.ProgressModify(progressId, change);
    // A new parent or position counts as a move, not as a change of content, and never reaches
    // ChangeNoted.
    if (field == kParentColumn || field == kPositionColumn) {
        frm.Tally.NoteMoved(row);
        return true;
    }
    frm.Tally.NoteChanged(row);
    const NumberedValue& numbered = numbered_.at(static_cast<std::size_t>(field));
    // ChangeNoted may be unset. It hears only of differences that remain after WithoutObjectNumber
    // has been applied to both texts; the progress line and the tally above cover the others too.
    if (ChangeNoted && WithoutObjectNumber(oldText, numbered) != WithoutObjectNumber(value.Text(), numbered))
        ChangeNoted(change);
    return true;
}

// Sets a value without progress line or tally. The row must be a recorded one, since its id comes
// from records_; a tagged-value target is not written this way, as SetElementValue returns false
// for it.
void OVDoc::SetOnElement(const IdIndex& idIndex, const ExcludedTargets& excludedTargets,
                         const std::vector<std::int32_t>& newElementIds, std::int32_t row, std::int16_t field,
                         CellView value) {
    host::Element& element = ElementWithId(records_.At(row, 0).AsInt32());
    if (SetElementValue(element, idIndex, excludedTargets, newElementIds, field, value)) unsaved_ = true;
}

// Sets the value on the element without saving it. The result tells whether anything was set, and
// the caller must then mark the element unsaved.
bool OVDoc::SetElementValue(host::Element& element, const IdIndex& idIndex, const ExcludedTargets& excludedTargets,
                            const std::vector<std::int32_t>& newElementIds, std::int16_t field,
                            CellView value) const {
    const TargetSpec& target = Target(field);
    if (target.LeftOut || IsInCollection(excludedTargets, target.Name)) return false;
    if (target.Kind == TargetSpec::kCalculated && field == kParentColumn) {
        const std::int32_t lastRecord = std::max(records_.Rows() - 1, 0);
        std::int32_t parentId = 0;
        // The value is the parent's identifier, and the index answers with a row numbered as in
        // UpdateField: with 50 records, row 53 is the third new element. That parent must already
        // have been created, or NewElementId throws. An empty or unknown identifier leaves 0.
        if (const std::string key = value.Text(); !key.empty()) {
            const std::int32_t parentRow = idIndex.Find(key).value_or(0);
            if (parentRow > lastRecord)
                parentId = NewElementId(newElementIds, parentRow - lastRecord);
            else if (parentRow > 0)
                parentId = records_.At(parentRow, 0).AsInt32();
        }
        element.SetParentId(parentId);  // 0 puts the element directly into its package
        return true;
    }
    if (target.Kind == TargetSpec::kCalculated && field == kPositionColumn) {
        element.SetPosition(value.AsInt32());
        return true;
    }
    if (target.Kind == TargetSpec::kField) {
        if (const std::optional<host::ElementField> elementField = host::ElementFieldFromName(target.Name)) {
            element.Set(*elementField, value.Text());
            return true;
        }
    }
    return false;
}

// Moving to another element saves the one before, but nothing follows the last one, so it needs a
// call of its own.
void OVDoc::SaveElement() {
    if (!unsaved_) return;
    unsaved_ = false;  // one attempt: a failed save ends the run
    currentElement_->Save();
}

// The save must come first, because it works on currentElement_. `changed` tells that the element
// handed over already carries settings still to be saved.
void OVDoc::UseElement(host::ElementPtr element, bool changed) {
    SaveElement();
    currentElement_ = std::move(element);
    unsaved_ = changed;
}

// Index 0 is no target, so it is refused like a number past the end.
const TargetSpec& OVDoc::Target(std::int16_t field) const {
    if (field < 1 || static_cast<std::size_t>(field) >= targets_.size())
        throw Error(kErrSubscript, kSource, "There is no target " + std::to_string(field));
    return targets_[static_cast<std::size_t>(field)];
}

// From here on the column is neither written nor reported, and Holds answers true for it, so it
// shows no differences.
void OVDoc::LeaveOut(std::int16_t field) { targets_.at(static_cast<std::size_t>(field)).LeftOut = true; }

// Tells whether the element already has the value. The snapshot decides where its text is
// conclusive; otherwise the stored text is read from the element, and moving to that element may
// save the one before.
bool OVDoc::Holds(std::int32_t row, std::int16_t field, CellView value) {
    const CellView recorded = records_.At(row, field);
    const std::string_view text = recorded.TextView();
    const TargetSpec& target = targets_.at(static_cast<std::size_t>(field));
    if (target.LeftOut) return true;
    // Cells are numbered row by row: with 8 columns, row 3 and field 5 give 29. A cell past the
    // end of confirmedTexts_ counts as unconfirmed.
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(records_.Columns()) +
                             static_cast<std::size_t>(field);
    const bool confirmed = cell < confirmedTexts_.size() && confirmedTexts_[cell];
    // A line break in the snapshot needs confirmation before it is compared, and a memo marker
    // says nothing about the long text, which is in the notes.
    const bool ambiguous = (text.find("\r\n") != std::string_view::npos && !confirmed) ||
                           (target.Kind == TargetSpec::kTaggedValue && text == kMemoValue);
    if (!ambiguous) return CellsEqual(recorded, value);

    host::Element& element = ElementWithId(records_.At(row, 0).AsInt32());
    std::string stored;
    if (target.Kind == TargetSpec::kTaggedValue) {
        const host::TaggedValuePtr taggedValue = element.TaggedValues()->GetByName(target.Name);
        if (taggedValue) stored = taggedValue->Value() == kMemoValue ? taggedValue->Notes() : taggedValue->Value();
    } else if (const std::optional<host::ElementField> elementField = host::ElementFieldFromName(target.Name)) {
        stored = element.Get(*elementField);
    }
    // A missing tagged value or an unknown field name leaves `stored` empty, which equals only an
    // empty value.
    const bool held = stored == value.Text();
    // Kept for OldText, so that a report after this check shows the text really stored instead of
    // the snapshot's; the move has to follow the comparison.
    lastRead_ = StoredText{row, field, std::move(stored)};
    return held;
}

// Only the last cell read by Holds has a fresher text; any other cell is answered from the
// snapshot.
std::string OVDoc::OldText(std::int32_t row, std::int16_t field) const {
    if (lastRead_ && lastRead_->row == row && lastRead_->field == field) return lastRead_->text;
    return records_.At(row, field).Text();
}

// The element of that id, fetched once while the writer stays on it; moving to another saves
// what was set on the one before.
host::Element& OVDoc::ElementWithId(std::int32_t id) {
    if (!currentElement_ || currentElement_->NumericId() != id) {
        if (!Repository) throw Error(kErrObjectNotSet, kSource, "The element writer has no repository");
        SaveElement();
        currentElement_ = RequireElement(*Repository, id, kSource);
    }
    // The reference is to currentElement_, so use it before the writer moves to another element.
    return *currentElement_;
}

// Turns a null answer into an error carrying the caller's source, so callers can use the result
// unchecked.
host::ElementPtr RequireElement(host::Repository& repository, std::int32_t id, const char* source) {
    host::ElementPtr element = repository.ElementFromId(id);
    if (!element) throw Error(kErrObjectNotSet, source, "No element with id " + std::to_string(id));
    return element;
}

std::string RtfToNotes(host::Repository& repository, const std::string& text) {
    std::string notes = repository.ConvertFromFormat("RTF", text);
    // Only one closing line break goes: "A\r\n\r\n" becomes "A\r\n".
    if (notes.ends_with("\r\n")) notes.resize(notes.size() - 2);
    return notes;
}

// The match is exact, letter case included.
bool IsInCollection(const std::vector<std::string>& collection, const std::string& value) {
    return std::find(collection.begin(), collection.end(), value) != collection.end();
}

}  // namespace torvik
