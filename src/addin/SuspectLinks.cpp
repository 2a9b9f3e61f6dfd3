/*
 * Finds the relationships marked as suspect that point into a package and removes the marks the
 * user agrees to clear. SuspectRelationshipsOf collects connector and target ids with a host
 * query, optionally narrowed to one element such as SelectedElementOf finds, and ClearSuspectMarks
 * takes such a list. It fetches the host objects afresh from the ids, so a mark that has gone in
 * the meantime is simply passed over.
 */
#include "addin/SuspectLinks.h"

#include <map>
#include <set>

#include "common/Cell.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/OutputTab.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "import/OVDoc.h"
#include "import/SuspectMark.h"
#include "platform/Error.h"

namespace torvik {

namespace {

constexpr const char kSource[] = "ClearSuspectLinks";

// The name serves only for output lines, so a failed or fruitless lookup falls back to the id,
// such as "#42", instead of ending the clearing.
std::string ElementName(host::Repository& repository, std::int32_t id) {
    try {
        if (host::ElementPtr element = repository.ElementFromId(id)) return element->Get(host::ElementField::Name);
    } catch (const Error&) {
    }
    return "#" + std::to_string(id);
}

// Removes the relationship's mark; false when it has none (any more).
bool RemoveMark(host::Connector& connector) {
    std::shared_ptr<host::Collection<host::TaggedValue>> tags = connector.TaggedValues();
    // Returning right after the deletion means the loop never goes on with indexes that have
    // shifted.
    for (int i = 0; i < tags->Count(); ++i) {
        if (tags->GetAt(i)->Name() != kSuspectTagName) continue;
        tags->DeleteAt(i, true);
        return true;
    }
    return false;
}

}  // namespace

std::vector<SuspectRelationship> SuspectRelationshipsOf(host::Repository& repository, const host::PackagePtr& package,
                                                        std::optional<std::int32_t> elementId) {
    std::vector<SuspectRelationship> marks;
    try {
        std::string packages = std::to_string(package->NumericId());
        // The ids form one comma-separated query parameter, such as "12,57" with a Trash Can or
        // "12" without.
        if (host::PackagePtr trashCan = GetTrashCan(package)) packages += "," + std::to_string(trashCan->NumericId());
        QueryHostRows(repository, sql::kSuspectMarked, {packages}, {"Connector_ID", "End_Object_ID"},
                      [&](const HostRow& row) {
                          const SuspectRelationship mark{Cell(std::string(row.Column(0).value_or(""))).AsInt32(),
                                                         Cell(std::string(row.Column(1).value_or(""))).AsInt32()};
                          if (!elementId || mark.targetId == *elementId) marks.push_back(mark);
                      },
                      kSource, "answer to the query of the package's suspect relationships");
    } catch (const Error&) {
        return {};  // nothing is offered where the host cannot tell
    }
    return marks;
}

std::optional<std::int32_t> SelectedElementOf(host::Repository& repository, const host::PackagePtr& package) {
    host::ElementPtr element;
    if (repository.SelectedItem(element) != host::kObjectTypeElement || !element) return std::nullopt;
    host::PackagePtr trashCan = GetTrashCan(package);
    const std::int32_t in = element->PackageId();
    if (in != package->NumericId() && !(trashCan && in == trashCan->NumericId())) return std::nullopt;
    return element->NumericId();
}

void ClearSuspectMarks(host::Repository& repository, const std::vector<SuspectRelationship>& marks,
                       const std::string& ofWhat) {
    if (marks.empty()) return;
    if (ShowMessage(ResFormat(msg::kClearSuspectQuestion, {std::to_string(marks.size()), ofWhat}),
                    platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    // Grouping by target fetches each target's connectors once, and the set drops repeated ids:
    // connectors 5, 7 and 5 to element 9 become 9 with {5, 7}.
    std::map<std::int32_t, std::set<std::int32_t>> byTarget;
    for (const SuspectRelationship& mark : marks) byTarget[mark.targetId].insert(mark.connectorId);
    for (const auto& [targetId, connectorIds] : byTarget) {
        const std::string target = ElementName(repository, targetId);
        std::shared_ptr<host::Collection<host::Connector>> connectors =
            RequireElement(repository, targetId, kSource)->Connectors();
        // The loop deletes tagged values, not connectors, so the count can be taken once.
        const int count = connectors->Count();
        for (int i = 0; i < count; ++i) {
            host::ConnectorPtr connector = connectors->GetAt(i);
            // The collection can also hold relationships of the element that are not in the list.
            if (!connectorIds.count(connector->ConnectorId())) continue;
            // Type and source name are read before the removal because the success line and the
            // failure line both use them.
            const std::string type = connector->Type();
            const std::string from = ElementName(repository, connector->ClientId());
            try {
                // No line is written when the mark was already gone; a failed removal gets its own
                // line and the loop goes on.
                if (RemoveMark(*connector))
                    WriteOutputLine(repository, ResFormat(msg::kSuspectCleared, {type, from, target}));
            } catch (const Error& error) {
                WriteOutputLine(repository, ResFormat(msg::kSuspectNotCleared, {type, from, target, error.Description()}));
            }
        }
    }
}

}  // namespace torvik
