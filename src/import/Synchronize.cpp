// The import direction: archive and restore, changed values, new elements, hierarchy,
// exclusion of refused tagged values, and the summary.
#include "import/Synchronize.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "common/Errors.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/DuplicateElements.h"
#include "import/HostQuery.h"
#include "import/IdIndex.h"
#include "import/OVDoc.h"
#include "import/TableColumns.h"
#include "import/frmImport.h"
#include "options/Options.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "Synchronize";
constexpr const char kRequirement[] = "Requirement";
constexpr const char kItemIndent[] = "   ";

class SyncRun {
public:
    SyncRun(frmImport& frm, std::int16_t fieldCount, const CellTable& values, const CellTable& records, OVDoc& ovDoc,
            Options& options)
        : frm_(frm),
          repos_(*frm.Repos),
          package_(frm.Package),
          fieldCount_(fieldCount),
          values_(values),
          records_(records),
          ovDoc_(ovDoc),
          options_(options),
          lastValue_(std::max(values.Rows() - 1, 0)),
          lastRecord_(std::max(records.Rows() - 1, 0)),
          found_(static_cast<std::size_t>(lastRecord_) + 1, false) {}

    void Run() {
        frm_.Tally.Start(lastValue_);
        FindOrCreateTrashCan();
        IndexRecords();
        MarkFound();
        Classify();
        MoveElements(restoreIds_, package_->NumericId(), msg::kRestoredLine);
        MoveElements(archiveIds_, trashCanId_, msg::kArchivedLine);
        SynchronizeFields();
        UpdateHierarchy();
        OfferExclusions();
        Finish();
        ShowSummary();
    }

private:
    void FindOrCreateTrashCan() {
        host::PackagePtr trashCan = GetTrashCan(package_);
        if (!trashCan) {
            // Created on the first import, even when nothing has to be archived yet.
            trashCan = package_->Packages()->Create(ResString(msg::kTrashCanName), "");
            trashCan->Save();
        }
        trashCanId_ = trashCan->NumericId();
    }

    // A second record with the same identifier (letter case ignored) ends the import here,
    // before any element has changed, naming every element that shares one.
    void IndexRecords() {
        idIndex_.Reserve(static_cast<std::size_t>(lastRecord_));
        std::vector<SharedIdentifier> shared;
        for (int j = 1; j <= lastRecord_; ++j)
            if (const std::optional<int> first = idIndex_.TryAdd(records_.At(j, kIdentifierColumn).Text(), j))
                shared.push_back({*first, j});
        if (!shared.empty()) RefuseSharedIdentifiers(repos_, records_, ovDoc_, shared);
    }

    void MarkFound() {
        frm_.Progress(ResString(msg::kProcessingTrashLine));
        for (int i = 1; i <= lastValue_; ++i)
            if (std::optional<int> row = idIndex_.Find(values_.At(i, kIdentifierColumn).Text()))
                found_[static_cast<std::size_t>(*row)] = true;
    }

    // Restore what is back, archive what has vanished. Where each element lies is known from
    // the snapshot, so that only the elements that move are fetched.
    void Classify() {
        for (int j = 1; j <= lastRecord_; ++j) {
            const std::int32_t id = records_.At(j, 0).AsInt32();
            const bool inTrashCan = ovDoc_.PackageIdOf(j) == trashCanId_;
            if (found_[static_cast<std::size_t>(j)] && inTrashCan) {
                restoreIds_.push_back(id);
                frm_.Tally.NoteRestored(j);
            } else if (!found_[static_cast<std::size_t>(j)] && !inTrashCan) {
                archiveIds_.push_back(id);
                frm_.Tally.NoteArchived();
                DetachChildren(id);
            }
        }
    }

    // The children of an element that goes to the Trash Can stay in the package, at its top.
    void DetachChildren(std::int32_t id) {
        const std::string element = std::to_string(id);
        std::vector<std::int32_t> children;
        QueryHostRows(repos_, sql::kChildElements, {element}, {"Object_ID"}, [&children](const HostRow& row) {
            children.push_back(Cell(std::string(row.Column(0).value_or(""))).AsInt32());
        }, kSource, "list of the children of element " + element);
        for (std::int32_t childId : children) {
            host::ElementPtr child = FetchElement(childId);
            child->SetParentId(0);
            child->Save();
        }
    }

    void MoveElements(const std::vector<std::int32_t>& ids, std::int32_t packageId, int lineMessage) {
        for (std::int32_t id : ids) {
            host::ElementPtr element = FetchElement(id);
            element->SetPackageId(packageId);
            frm_.Progress(kItemIndent + ResFormat(lineMessage, {element->Get(host::ElementField::Name)}));
            element->Save();
        }
    }

    void SynchronizeFields() {
        frm_.Progress(ResString(msg::kSynchronizingLine));
        for (int i = 1; i <= lastValue_; ++i) {
            const std::string key = values_.At(i, kIdentifierColumn).Text();
            if (std::optional<int> row = idIndex_.Find(key))
                UpdateChangedFields(i, *row, key);
            else
                CreateElement(i, key);
        }
    }

    void UpdateChangedFields(int i, int row, const std::string& key) {
        for (std::int16_t c = kFirstUserColumn; c <= fieldCount_; ++c) {
            const std::optional<Cell> converted = ConvertedRichText(i, c);
            const Cell& value = converted ? *converted : values_.At(i, c);
            // A missing tagged value reads as an empty cell, so it equals an empty DOORS value.
            if (!ovDoc_.Holds(row, c, value)) Write(row, c, value, key);
        }
        ovDoc_.SaveElement();
    }

    void CreateElement(int i, const std::string& key) {
        frm_.Progress(kItemIndent + ResFormat(msg::kNewLine, {key}));
        frm_.Tally.NoteNew();
        std::optional<int> row = CreateIdentifiedElement(i, key);
        if (!row) return;
        idIndex_.Add(key, *row);
        for (std::int16_t c = kFirstUserColumn; c <= fieldCount_; ++c)
            if (TargetKind(c) == TargetSpec::kTaggedValue) Write(*row, c, UserValue(i, c), key);
    }

    // A new element is kept only once it carries its identifier: without one, no later import
    // could pair it with its object, and every import would add another element for it. Once
    // the host has refused the identifier in this run, no element is made; the next import
    // makes them. Its fields and its position are set before its first save; its parent comes
    // in the hierarchy pass, since the package's elements list only the top-level ones and
    // a new element that fails here must be found there to be removed again.
    std::optional<int> CreateIdentifiedElement(int i, const std::string& key) {
        const std::string& identifierName = ovDoc_.Targets().at(kIdentifierColumn).Name;
        if (IsInCollection(excludedTargets_, identifierName)) return std::nullopt;
        host::ElementPtr element = package_->Elements()->Create(kRequirement, kRequirement);
        for (std::int16_t c = kFirstUserColumn; c <= fieldCount_; ++c)
            if (TargetKind(c) != TargetSpec::kTaggedValue) SetOnNewElement(*element, c, UserValue(i, c));
        SetOnNewElement(*element, kPositionColumn, values_.At(i, kPositionColumn));
        element->Save();
        const std::int32_t id = element->NumericId();
        newElementIds_.push_back(id);
        ovDoc_.UseElement(element);
        const int row = lastRecord_ + static_cast<int>(newElementIds_.size());
        try {
            Write(row, kIdentifierColumn, values_.At(i, kIdentifierColumn), key);
        } catch (const Error&) {
            RemoveCreatedElement(id);
            throw;
        }
        if (!IsInCollection(excludedTargets_, identifierName)) return row;
        RemoveCreatedElement(id);
        newElementIds_.pop_back();
        return std::nullopt;
    }

    void SetOnNewElement(host::Element& element, std::int16_t c, const Cell& value) {
        ovDoc_.SetElementValue(element, idIndex_, excludedTargets_, newElementIds_, c, value);
    }

    // Best effort: when the host fails here too, the error that led here is the one to report.
    void RemoveCreatedElement(std::int32_t id) noexcept {
        try {
            std::shared_ptr<host::Collection<host::Element>> elements = package_->Elements();
            for (int k = elements->Count() - 1; k >= 0; --k) {  // a new element comes last
                if (elements->GetAt(k)->NumericId() != id) continue;
                elements->DeleteAt(k, true);
                return;
            }
        } catch (const Error&) {
        }
    }

    // Parents are written once every object has its element, so that a new element can be
    // the parent of another; IdIndex resolves them without walking the tree. A new element
    // has its position from its first save and lies at the top of the package until here.
    void UpdateHierarchy() {
        frm_.Progress(ResString(msg::kHierarchyLine));
        for (int i = 1; i <= lastValue_; ++i) {
            const std::string key = values_.At(i, kIdentifierColumn).Text();
            const std::optional<int> row = idIndex_.Find(key);
            if (!row) continue;
            const Cell parent = ParentInModule(values_.At(i, kParentColumn));
            if (*row > lastRecord_) {
                if (!parent.Text().empty()) Write(*row, kParentColumn, parent, key);
            } else {
                for (std::int16_t c : {kParentColumn, kPositionColumn}) {
                    const Cell& value = values_.At(i, c);
                    const Cell& written = c == kParentColumn ? parent : value;
                    if (!CellsEqual(records_.At(*row, c), value) && !CellsEqual(records_.At(*row, c), written))
                        Write(*row, c, written, key);
                }
            }
            ovDoc_.SaveElement();
        }
    }

    // A parent whose object is not in the module is in the Trash Can, or is going there: the
    // child counts as one at the top, where the archive pass put it, rather than following its
    // parent into the Trash Can on the next import.
    Cell ParentInModule(const Cell& parent) const {
        const std::optional<int> row = idIndex_.Find(parent.Text());
        if (row && *row <= lastRecord_ && !found_[static_cast<std::size_t>(*row)]) return Cell(std::string());
        return parent;
    }

    void OfferExclusions() {
        if (excludedTargets_.empty()) return;
        std::string names;
        for (const std::string& name : excludedTargets_) names += name + "\r\n";
        if (ShowMessage(ResFormat(msg::kExcludeQuestion, {names}), platform::MsgIcon::Exclamation,
                        platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
            return;
        // Only user rules are found: the fixed rules stay whatever the host refused.
        for (const std::string& name : excludedTargets_)
            if (const int position = options_.FindAttribute(name); position != 0) options_.UnmapIndex(position);
        options_.Save();
    }

    void Finish() {
        frm_.Progress(ResString(msg::kUpdatingUiLine));
        repos_.ReloadPackage(package_->NumericId());
        frm_.cmdClose.enabled = true;
        for (const std::string& line : frm_.Tally.Lines()) frm_.Progress(line);
        frm_.Progress(ResString(frm_.Preview ? msg::kPreviewCompleteLine : msg::kCompleteLine));
        frm_.Progress("");
    }

    // A preview moved nothing, so it tells only through its list.
    void ShowSummary() {
        if (frm_.Preview) return;
        const std::string trashCanName = ResString(msg::kTrashCanName);
        if (!archiveIds_.empty())
            ShowMessage(ResFormat(msg::kArchivedSummary, {std::to_string(archiveIds_.size()), trashCanName}),
                        platform::MsgIcon::Information);
        if (!restoreIds_.empty())
            ShowMessage(ResFormat(msg::kRestoredSummary, {std::to_string(restoreIds_.size()), trashCanName}),
                        platform::MsgIcon::Information);
    }

    // The DOORS value of a user rule converted to notes text when it is rich text; nothing
    // when the value is compared and written as it is.
    std::optional<Cell> ConvertedRichText(int i, std::int16_t c) const {
        const Cell& cell = values_.At(i, c);
        if (!cell.IsText()) return std::nullopt;
        const std::string& text = std::get<std::string>(cell.Get());
        if (!IsRtf(text)) return std::nullopt;
        return Cell(RtfToNotes(repos_, text));
    }

    // The DOORS value of a user rule as it is compared and written.
    Cell UserValue(int i, std::int16_t c) const {
        std::optional<Cell> converted = ConvertedRichText(i, c);
        return converted ? std::move(*converted) : values_.At(i, c);
    }

    std::int32_t TargetKind(std::int16_t c) const { return ovDoc_.Targets().at(static_cast<std::size_t>(c)).Kind; }

    void Write(int row, std::int16_t c, const Cell& value, const std::string& key) {
        ovDoc_.UpdateField(frm_, idIndex_, excludedTargets_, newElementIds_, row, c, value, key);
    }

    host::ElementPtr FetchElement(std::int32_t id) { return RequireElement(repos_, id, kSource); }

    frmImport& frm_;
    host::Repository& repos_;
    host::PackagePtr package_;
    const std::int16_t fieldCount_;
    const CellTable& values_;
    const CellTable& records_;
    OVDoc& ovDoc_;
    Options& options_;
    const int lastValue_;   // N
    const int lastRecord_;  // M
    std::int32_t trashCanId_ = 0;
    IdIndex idIndex_;
    std::vector<bool> found_;  // rows 0 to M
    std::vector<std::int32_t> restoreIds_;
    std::vector<std::int32_t> archiveIds_;
    std::vector<std::int32_t> newElementIds_;
    ExcludedTargets excludedTargets_;
};

}  // namespace

void Synchronize(frmImport& frm, std::int16_t fieldCount, const CellTable& values, const CellTable& records,
                 OVDoc& ovDoc, Options& options) {
    if (!frm.Repos || !frm.Package)
        throw Error(kErrObjectNotSet, kSource, "The synchronisation needs the repository and the linked package");
    SyncRun(frm, fieldCount, values, records, ovDoc, options).Run();
}

}  // namespace torvik
