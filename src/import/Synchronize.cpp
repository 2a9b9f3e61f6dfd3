// The import direction: archive and restore, changed values, new elements, hierarchy,
// exclusion of refused tagged values, and the summary.
#include "import/Synchronize.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/Errors.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/DuplicateElements.h"
#include "import/HostQuery.h"
#include "import/IdIndex.h"
#include "import/LinkStage.h"
#include "import/OVDoc.h"
#include "import/SuspectMarking.h"
#include "import/TableColumns.h"
#include "import/frmImport.h"
#include "options/Options.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "Synchronize";
constexpr const char kRequirement[] = "Requirement";
constexpr const char kItemIndent[] = "   ";
// Element ids in one query for their children: the host's databases take statements of
// 64,000 characters at least.
constexpr std::size_t kParentsPerQuery = 1000;

bool HierarchyTargetsShadowed(const std::vector<TargetSpec>& targets) {
    if (targets.size() <= static_cast<std::size_t>(kPositionColumn)) return false;
    return std::any_of(targets.begin(), targets.end(), [&targets](const TargetSpec& target) {
        return target.Kind == TargetSpec::kTaggedValue &&
               (target.Name == targets.at(kParentColumn).Name || target.Name == targets.at(kPositionColumn).Name);
    });
}

class SyncRun {
public:
    SyncRun(frmImport& frm, std::int16_t fieldCount, const CellTable& values,
            const std::vector<std::optional<int>>& parentRows, const CellTable& records, OVDoc& ovDoc, Options& options)
        : frm_(frm),
          repos_(*frm.Repos),
          package_(frm.Package),
          fieldCount_(fieldCount),
          values_(values),
          parentRows_(parentRows),
          records_(records),
          ovDoc_(ovDoc),
          options_(options),
          lastValue_(std::max(values.Rows() - 1, 0)),
          lastRecord_(std::max(records.Rows() - 1, 0)),
          found_(static_cast<std::size_t>(lastRecord_) + 1, false),
          hierarchySet_(static_cast<std::size_t>(lastRecord_) + 1, false),
          hierarchyWithFields_(!HierarchyTargetsShadowed(ovDoc.Targets())) {}

    void Run() {
        frm_.Tally.Start(lastValue_);
        FindOrCreateTrashCan();
        StartSuspectMarking();
        IndexRecords();
        MarkFound();
        Classify();
        Restore();
        Archive();
        SynchronizeFields();
        UpdateHierarchy();
        UpdateLinks();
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

    // With the link's marking on, the changes of each existing element are gathered as the
    // field pass writes them, and its relationships marked once it is done with the element.
    void StartSuspectMarking() {
        if (!options_.MarkSuspect) return;
        frm_.Tally.StartSuspectMarking();
        suspect_.emplace(frm_, std::vector<std::int32_t>{package_->NumericId(), trashCanId_});
        ovDoc_.ChangeNoted = [this](const std::string& change) { changes_.push_back(change); };
    }

    void MarkSuspect(int row, const std::string& key) {
        if (!suspect_) return;
        if (restoredRows_.count(row))
            changes_.insert(changes_.begin(), ResFormat(msg::kSuspectRestored, {ResString(msg::kTrashCanName)}));
        if (!changes_.empty()) suspect_->Mark(ElementOfRow(row), key, changes_);
        changes_.clear();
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

    // Each object's record is looked up once; the passes after this one go by recordOf_.
    void MarkFound() {
        frm_.Progress(ResString(msg::kProcessingTrashLine));
        recordOf_.assign(static_cast<std::size_t>(lastValue_) + 1, 0);
        for (int i = 1; i <= lastValue_; ++i)
            if (std::optional<int> row = idIndex_.Find(values_.At(i, kIdentifierColumn).TextView())) {
                found_[static_cast<std::size_t>(*row)] = true;
                recordOf_[static_cast<std::size_t>(i)] = *row;
            }
        NoteParentsGone();
    }

    // Whether an object's parent is an element whose object is not in the module: it depends
    // on the snapshot's records alone, which no later pass changes. A parent in the module is
    // not: its element, if it has one, is the record that its own identifier found, as both
    // lookups ignore letter case alike.
    void NoteParentsGone() {
        parentGone_.assign(static_cast<std::size_t>(lastValue_) + 1, false);
        for (int i = 1; i <= lastValue_; ++i) {
            if (parentRows_[static_cast<std::size_t>(i)]) continue;
            const std::optional<int> row = idIndex_.Find(values_.At(i, kParentColumn).TextView());
            parentGone_[static_cast<std::size_t>(i)] = row && !found_[static_cast<std::size_t>(*row)];
        }
    }

    // Restore what is back, archive what has vanished. Where each element lies is known from
    // the snapshot, so that only the elements that move are fetched.
    void Classify() {
        for (int j = 1; j <= lastRecord_; ++j) {
            const bool inTrashCan = ovDoc_.PackageIdOf(j) == trashCanId_;
            if (found_[static_cast<std::size_t>(j)] && inTrashCan) {
                restoreRows_.push_back(j);
                if (suspect_) restoredRows_.insert(j);
                frm_.Tally.NoteRestored(j);
            } else if (!found_[static_cast<std::size_t>(j)] && !inTrashCan) {
                archiveRows_.push_back(j);
                frm_.Tally.NoteArchived();
            }
        }
        DetachChildren();
    }

    bool GoesToTrashCan(int row) const {
        return !found_[static_cast<std::size_t>(row)] && ovDoc_.PackageIdOf(row) != trashCanId_;
    }

    // The children of an element that goes to the Trash Can stay in the package, at its top. A
    // child that goes there too is detached by its own archive save, which comes before its
    // parent's, so that an import that fails in between has detached it all the same. The
    // children of all of them are asked for at once, a thousand parents to a query, and
    // detached parent by parent in record order.
    void DetachChildren() {
        std::unordered_map<std::int32_t, std::vector<std::int32_t>> childrenOf;
        for (std::size_t first = 0; first < archiveRows_.size(); first += kParentsPerQuery) {
            std::string parents;
            for (std::size_t k = first; k < std::min(archiveRows_.size(), first + kParentsPerQuery); ++k)
                parents += (parents.empty() ? "" : ",") + std::to_string(records_.At(archiveRows_[k], 0).AsInt32());
            QueryHostRows(repos_, sql::kChildElements, {parents}, {"Object_ID", "ParentID"}, [&childrenOf](const HostRow& child) {
                childrenOf[IdCell(child, 1).AsInt32()].push_back(IdCell(child, 0).AsInt32());
            }, kSource, "list of the children of the elements that go to the Trash Can");
        }
        for (int row : archiveRows_) {
            const auto children = childrenOf.find(records_.At(row, 0).AsInt32());
            if (children == childrenOf.end()) continue;
            for (std::int32_t childId : children->second) {
                if (const std::optional<int> childRow = RecordOfElement(childId);
                    childRow && *childRow != row && GoesToTrashCan(*childRow)) {
                    archivedParentOf_.emplace(*childRow, row);
                    ++unsavedChildren_[row];
                    continue;
                }
                host::ElementPtr child = FetchElement(childId);
                child->SetParentId(0);
                child->Save();
            }
        }
    }

    static Cell IdCell(const HostRow& row, std::size_t column) {
        return Cell(std::string(row.Column(column).value_or("")));
    }

    // The first record of the element with that id: the records come in ascending element id.
    std::optional<int> RecordOfElement(std::int32_t id) const {
        int low = 1, high = lastRecord_ + 1;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (records_.At(middle, 0).AsInt32() < id)
                low = middle + 1;
            else
                high = middle;
        }
        if (low <= lastRecord_ && records_.At(low, 0).AsInt32() == id) return low;
        return std::nullopt;
    }

    // A restored element is saved by the field pass, which visits every element whose object
    // is in the module, with its other changes.
    void Restore() {
        for (int row : restoreRows_) {
            host::ElementPtr element = MoveElement(records_.At(row, 0).AsInt32(), package_->NumericId(),
                                                   msg::kRestoredLine);
            restored_.emplace(row, std::move(element));
        }
    }

    // An element whose children go to the Trash Can too is saved once they are; a cycle of
    // parents in the model leaves elements waiting for each other, saved at the end.
    void Archive() {
        std::unordered_map<int, host::ElementPtr> waiting;
        for (int row : archiveRows_) {
            host::ElementPtr element = MoveElement(records_.At(row, 0).AsInt32(), trashCanId_, msg::kArchivedLine);
            if (archivedParentOf_.contains(row)) element->SetParentId(0);
            if (const auto children = unsavedChildren_.find(row); children != unsavedChildren_.end() && children->second > 0)
                waiting.emplace(row, std::move(element));
            else
                SaveArchived(row, *element, waiting);
        }
        for (int row : archiveRows_)
            if (const auto element = waiting.find(row); element != waiting.end()) {
                const host::ElementPtr last = std::move(element->second);
                waiting.erase(element);
                last->Save();
            }
    }

    // Saves an archived element, then each parent up the tree that waited only for it.
    void SaveArchived(int row, host::Element& element, std::unordered_map<int, host::ElementPtr>& waiting) {
        element.Save();
        for (auto parent = archivedParentOf_.find(row); parent != archivedParentOf_.end();
             parent = archivedParentOf_.find(row)) {
            row = parent->second;
            if (--unsavedChildren_[row] > 0) return;
            const auto waitingParent = waiting.find(row);
            if (waitingParent == waiting.end()) return;  // its turn is still to come
            const host::ElementPtr saved = std::move(waitingParent->second);
            waiting.erase(waitingParent);
            saved->Save();
        }
    }

    host::ElementPtr MoveElement(std::int32_t id, std::int32_t packageId, int lineMessage) {
        host::ElementPtr element = FetchElement(id);
        element->SetPackageId(packageId);
        frm_.Progress(kItemIndent + ResFormat(lineMessage, {element->Get(host::ElementField::Name)}));
        return element;
    }

    void SynchronizeFields() {
        frm_.Progress(ResString(msg::kSynchronizingLine));
        ovDoc_.ConfirmLineBreaks();
        for (int i = 1; i <= lastValue_; ++i) {
            const std::string key = values_.At(i, kIdentifierColumn).Text();
            int& row = recordOf_[static_cast<std::size_t>(i)];
            if (row != 0)
                UpdateChangedFields(i, row, key);
            else
                row = CreateElement(i, key).value_or(0);
        }
    }

    void UpdateChangedFields(int i, int row, const std::string& key) {
        if (const auto restored = restored_.find(row); restored != restored_.end()) {
            ovDoc_.UseElement(std::move(restored->second), true);
            restored_.erase(restored);
        }
        for (std::int16_t c = kFirstUserColumn; c <= fieldCount_; ++c) {
            const std::optional<Cell> converted = ConvertedRichText(i, c);
            const CellView value = converted ? CellView(*converted) : values_.At(i, c);
            // A missing tagged value reads as an empty cell, so it equals an empty DOORS value.
            if (!ovDoc_.Holds(row, c, value)) Write(row, c, value, key);
        }
        if (hierarchyWithFields_) SetHierarchyWithFields(i, row);
        ovDoc_.SaveElement();
        MarkSuspect(row, key);
    }

    // The parent and the position that the hierarchy pass writes are set here already, so that
    // one save carries all of the element's changes; that pass still reports them in its place
    // of the list. The values are the same: they follow from the module and the snapshot alone,
    // and the parent's element exists, since the module lists a parent before its children. A
    // parent that has no element yet leaves both to the hierarchy pass.
    void SetHierarchyWithFields(int i, int row) {
        const HierarchyChange change = HierarchyOf(i, row);
        if (!change.parentDiffers && !change.positionDiffers) return;
        if (!HasElement(change.parent)) return;
        if (change.parentDiffers) SetOnElement(row, kParentColumn, change.parent);
        if (change.positionDiffers) SetOnElement(row, kPositionColumn, values_.At(i, kPositionColumn));
        hierarchySet_[static_cast<std::size_t>(row)] = true;
    }

    // What the hierarchy pass writes for an element of the snapshot: its parent as the module
    // names it, and whether the parent and the position differ from those of the snapshot.
    struct HierarchyChange {
        Cell parent;
        bool parentDiffers = false;
        bool positionDiffers = false;
    };
    HierarchyChange HierarchyOf(int i, int row) const {
        HierarchyChange change;
        const CellView moduleParent = values_.At(i, kParentColumn);
        change.parent = ParentInModule(i);
        const CellView recordedParent = records_.At(row, kParentColumn);
        change.parentDiffers = !CellsEqual(recordedParent, moduleParent) && !CellsEqual(recordedParent, change.parent);
        change.positionDiffers = !CellsEqual(records_.At(row, kPositionColumn), values_.At(i, kPositionColumn));
        return change;
    }

    // Whether a parent value names no element (the top of the package) or one that exists now.
    bool HasElement(const Cell& parent) const {
        const std::string key = parent.Text();
        return key.empty() || idIndex_.Find(key).has_value();
    }

    // The row of the element made, if one is.
    std::optional<int> CreateElement(int i, const std::string& key) {
        frm_.Progress(kItemIndent + ResFormat(msg::kNewLine, {key}));
        frm_.Tally.NoteNew();
        std::optional<int> row = CreateIdentifiedElement(i, key);
        if (!row) return row;
        idIndex_.Add(key, *row);
        for (std::int16_t c = kFirstUserColumn; c <= fieldCount_; ++c)
            if (TargetKind(c) == TargetSpec::kTaggedValue) Write(*row, c, UserValue(i, c), key);
        return row;
    }

    // A new element is kept only once it carries its identifier: without one, no later import
    // could pair it with its object, and every import would add another element for it. Once
    // the host has refused the identifier in this run, no element is made; the next import
    // makes them. Its fields, its position and its parent are set before its first save, so
    // that it is saved once: the module lists a parent before its children, so the parent's
    // element exists by then. A parent that does not exist yet is written in the hierarchy pass.
    std::optional<int> CreateIdentifiedElement(int i, const std::string& key) {
        const std::string& identifierName = ovDoc_.Targets().at(kIdentifierColumn).Name;
        if (IsInCollection(excludedTargets_, identifierName)) return std::nullopt;
        host::ElementPtr element = package_->Elements()->Create(kRequirement, kRequirement);
        for (std::int16_t c = kFirstUserColumn; c <= fieldCount_; ++c)
            if (TargetKind(c) != TargetSpec::kTaggedValue) SetOnNewElement(*element, c, UserValue(i, c));
        SetOnNewElement(*element, kPositionColumn, values_.At(i, kPositionColumn));
        const Cell parent = ParentInModule(i);
        const bool parentSet = hierarchyWithFields_ && HasElement(parent);
        if (parentSet) SetOnNewElement(*element, kParentColumn, parent);
        element->Save();
        newElementIds_.push_back(element->NumericId());
        parentSetOnCreation_.push_back(parentSet);
        ovDoc_.UseElement(element);
        const int row = lastRecord_ + static_cast<int>(newElementIds_.size());
        try {
            Write(row, kIdentifierColumn, values_.At(i, kIdentifierColumn), key);
        } catch (const Error&) {
            RemoveCreatedElement(*element);
            throw;
        }
        if (!IsInCollection(excludedTargets_, identifierName)) return row;
        RemoveCreatedElement(*element);
        newElementIds_.pop_back();
        parentSetOnCreation_.pop_back();
        return std::nullopt;
    }

    void SetOnNewElement(host::Element& element, std::int16_t c, CellView value) {
        ovDoc_.SetElementValue(element, idIndex_, excludedTargets_, newElementIds_, c, value);
    }

    void SetOnElement(int row, std::int16_t c, CellView value) {
        ovDoc_.SetOnElement(idIndex_, excludedTargets_, newElementIds_, row, c, value);
    }

    // Best effort: when the host fails here too, the error that led here is the one to report.
    void RemoveCreatedElement(host::Element& element) noexcept {
        try {
            std::shared_ptr<host::Collection<host::Element>> elements = package_->Elements();
            if (element.ParentId() != 0) {
                // The package's elements are those at its top: the element goes there first.
                element.SetParentId(0);
                element.Save();
                elements->Refresh();
            }
            const std::int32_t id = element.NumericId();
            for (int k = elements->Count() - 1; k >= 0; --k) {  // a new element comes last
                if (elements->GetAt(k)->NumericId() != id) continue;
                elements->DeleteAt(k, true);
                return;
            }
        } catch (const Error&) {
        }
    }

    // The parents and positions that the field pass could not set with the element's other
    // changes are written once every object has its element, so that a new element can be the
    // parent of another; IdIndex resolves them without walking the tree. Every change of an
    // element of the snapshot is reported here, as it would be if it were written here.
    void UpdateHierarchy() {
        frm_.Progress(ResString(msg::kHierarchyLine));
        for (int i = 1; i <= lastValue_; ++i) {
            const int row = recordOf_[static_cast<std::size_t>(i)];
            if (row == 0) continue;
            const std::string key = values_.At(i, kIdentifierColumn).Text();
            if (row > lastRecord_) {
                const Cell parent = ParentInModule(i);
                if (!parent.Text().empty() && !parentSetOnCreation_[static_cast<std::size_t>(row - lastRecord_ - 1)])
                    Write(row, kParentColumn, parent, key);
            } else {
                const HierarchyChange change = HierarchyOf(i, row);
                if (change.parentDiffers) WriteHierarchy(row, kParentColumn, change.parent, key);
                if (change.positionDiffers) WriteHierarchy(row, kPositionColumn, values_.At(i, kPositionColumn), key);
            }
            ovDoc_.SaveElement();
        }
    }

    void WriteHierarchy(int row, std::int16_t c, CellView value, const std::string& key) {
        if (hierarchySet_[static_cast<std::size_t>(row)])
            ovDoc_.ReportChange(frm_, excludedTargets_, row, c, value, key);
        else
            Write(row, c, value, key);
    }

    // After the hierarchy, every object of the module has its element: the sources of its links
    // and the targets inside the module.
    void UpdateLinks() {
        if (options_.LinkRules.empty()) return;
        LinkSources sources;
        sources.modulePath = frm_.ModulePath;
        sources.view = options_.RestrictToView;
        sources.packageId = package_->NumericId();
        sources.trashCanId = trashCanId_;
        sources.objects.reserve(static_cast<std::size_t>(lastValue_));
        for (int i = 1; i <= lastValue_; ++i)
            if (const int row = recordOf_[static_cast<std::size_t>(i)]; row != 0)
                sources.objects.emplace(values_.At(i, 0).AsInt32(),
                                        ImportedObject{values_.At(i, kIdentifierColumn).Text(), ElementOfRow(row)});
        sources.elementOf = [this](std::string_view identifier) -> std::optional<std::int32_t> {
            const std::optional<int> row = idIndex_.Find(identifier);
            if (!row) return std::nullopt;
            return ElementOfRow(*row);
        };
        ImportLinks(frm_, options_.LinkRules, sources);
    }

    // Rows after the snapshot's are the elements this import made, in the order it made them.
    std::int32_t ElementOfRow(int row) const {
        return row <= lastRecord_ ? records_.At(row, 0).AsInt32()
                                  : newElementIds_[static_cast<std::size_t>(row - lastRecord_ - 1)];
    }

    // The parent of object `i` as the hierarchy follows it. A parent whose object is not in
    // the module is in the Trash Can, or is going there: the child counts as one at the top,
    // where the archive pass put it, rather than following its parent into the Trash Can on
    // the next import.
    Cell ParentInModule(int i) const {
        if (parentGone_[static_cast<std::size_t>(i)]) return Cell(std::string());
        return Cell(values_.At(i, kParentColumn));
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
        if (!archiveRows_.empty())
            ShowMessage(ResFormat(msg::kArchivedSummary, {std::to_string(archiveRows_.size()), trashCanName}),
                        platform::MsgIcon::Information);
        if (!restoreRows_.empty())
            ShowMessage(ResFormat(msg::kRestoredSummary, {std::to_string(restoreRows_.size()), trashCanName}),
                        platform::MsgIcon::Information);
    }

    // The DOORS value of a user rule converted to notes text when it is rich text; nothing
    // when the value is compared and written as it is.
    std::optional<Cell> ConvertedRichText(int i, std::int16_t c) const {
        const CellView cell = values_.At(i, c);
        if (!cell.IsText() || !IsRtf(cell.TextView())) return std::nullopt;
        return Cell(RtfToNotes(repos_, std::string(cell.TextView())));
    }

    // The DOORS value of a user rule as it is compared and written.
    Cell UserValue(int i, std::int16_t c) const {
        std::optional<Cell> converted = ConvertedRichText(i, c);
        return converted ? std::move(*converted) : Cell(values_.At(i, c));
    }

    std::int32_t TargetKind(std::int16_t c) const { return ovDoc_.Targets().at(static_cast<std::size_t>(c)).Kind; }

    void Write(int row, std::int16_t c, CellView value, const std::string& key) {
        ovDoc_.UpdateField(frm_, idIndex_, excludedTargets_, newElementIds_, row, c, value, key);
    }

    host::ElementPtr FetchElement(std::int32_t id) { return RequireElement(repos_, id, kSource); }

    frmImport& frm_;
    host::Repository& repos_;
    host::PackagePtr package_;
    const std::int16_t fieldCount_;
    const CellTable& values_;
    const std::vector<std::optional<int>>& parentRows_;  // by row of values_
    const CellTable& records_;
    OVDoc& ovDoc_;
    Options& options_;
    const int lastValue_;   // N
    const int lastRecord_;  // M
    std::int32_t trashCanId_ = 0;
    IdIndex idIndex_;
    std::vector<bool> found_;  // rows 0 to M
    // By object (rows 1 to N): the row of its element, 0 while it has none.
    std::vector<int> recordOf_;
    // By object: its parent's element goes to the Trash Can or is there (NoteParentsGone).
    std::vector<bool> parentGone_;
    // Rows 0 to M: the field pass set the element's parent and position with its other changes.
    std::vector<bool> hierarchySet_;
    // Per element created in this run: its parent was set before its first save.
    std::vector<bool> parentSetOnCreation_;
    // Parents and positions are set with the other changes unless a tagged value bears the
    // name of their target: a refusal of that tagged value later in the field pass excludes
    // the target from the hierarchy pass, which must then not have written it already.
    const bool hierarchyWithFields_;
    std::vector<int> restoreRows_;
    // Restored elements, moved back but not saved yet, by row.
    std::unordered_map<int, host::ElementPtr> restored_;
    std::vector<int> archiveRows_;
    // By row of an archived element that is a child of another archived one: the parent's row.
    std::unordered_map<int, int> archivedParentOf_;
    // By row of an archived element: how many of its children of archivedParentOf_ are not saved.
    std::unordered_map<int, int> unsavedChildren_;
    std::vector<std::int32_t> newElementIds_;
    ExcludedTargets excludedTargets_;
    std::optional<SuspectMarking> suspect_;  // when the link marks suspect relationships
    std::vector<std::string> changes_;       // of the element the field pass is on
    std::unordered_set<int> restoredRows_;
};

}  // namespace

void Synchronize(frmImport& frm, std::int16_t fieldCount, const CellTable& values,
                 const std::vector<std::optional<int>>& parentRows, const CellTable& records, OVDoc& ovDoc,
                 Options& options) {
    if (!frm.Repos || !frm.Package)
        throw Error(kErrObjectNotSet, kSource, "The synchronisation needs the repository and the linked package");
    if (parentRows.size() < static_cast<std::size_t>(values.Rows()))
        throw Error(kErrInvalidArgument, kSource, "The synchronisation needs the parent of every object");
    SyncRun(frm, fieldCount, values, parentRows, records, ovDoc, options).Run();
}

}  // namespace torvik
