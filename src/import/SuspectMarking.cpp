/*
 * Adds one dated entry to the relationships that point at a changed element. The first call of
 * Mark runs a single query for all the packages and keeps the answer by target element, so an
 * element without incoming relationships costs no further host call. For the others, the element's
 * live connectors are matched with that answer by connector id. The time is taken once, in the
 * constructor, so all marks of a run carry the same one.
 */
#include "import/SuspectMarking.h"

#include <unordered_set>

#include "common/Cell.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "import/OVDoc.h"
#include "import/SuspectMark.h"
#include "import/frmImport.h"
#include "platform/Error.h"

namespace torvik {

namespace {

constexpr const char kSource[] = "SuspectMarking";

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

SuspectMarking::SuspectMarking(frmImport& frm, std::vector<std::int32_t> packageIds)
    : frm_(frm), packageIds_(std::move(packageIds)), when_(FormatDateTime(frm.Context().desktop.LocalTime())) {}

const std::unordered_map<std::int32_t, std::vector<SuspectMarking::Incoming>>& SuspectMarking::IncomingByTarget() {
    if (incoming_) return *incoming_;
    incoming_.emplace();
    std::string packages;
    // Packages 12 and 15 go into the query as "12,15".
    for (std::int32_t id : packageIds_) packages += (packages.empty() ? "" : ",") + std::to_string(id);
    QueryHostRows(*frm_.Repos, sql::kSuspectTargets, {packages},
                  {"Connector_ID", "Start_Object_ID", "End_Object_ID", "Name", "Mark"},
                  [this](const HostRow& row) {
                      const auto number = [&row](std::size_t column) {
                          return Cell(std::string(row.Column(column).value_or(""))).AsInt32();
                      };
                      // A client the model no longer has is named by its id.
                      std::string name(row.Column(3).value_or(""));
                      // A missing name differs from an empty one: only the missing one is
                      // replaced, so client 42 becomes "#42".
                      if (!row.Column(3)) name = "#" + std::to_string(number(1));
                      (*incoming_)[number(2)].push_back({number(0), std::move(name), row.Column(4).has_value()});
                  },
                  kSource, "answer to the query of the relationships to the package's elements");
    return *incoming_;
}

void SuspectMarking::Mark(std::int32_t elementId, const std::string& identifier,
                          const std::vector<std::string>& changes) {
    const auto found = IncomingByTarget().find(elementId);
    if (found == IncomingByTarget().end()) return;
    std::unordered_map<std::int32_t, const Incoming*> byId;
    // The pointers lead into the lists kept in incoming_, which do not change once the query has
    // been read.
    for (const Incoming& incoming : found->second) byId.emplace(incoming.connectorId, &incoming);

    const std::string entry = SuspectMarkEntry(when_, identifier, changes);
    std::vector<std::string> marked;
    try {
        std::shared_ptr<host::Collection<host::Connector>> connectors =
            RequireElement(*frm_.Repos, elementId, kSource)->Connectors();
        const int count = connectors->Count();
        for (int i = 0; i < count; ++i) {
            host::ConnectorPtr connector = connectors->GetAt(i);
            const auto incoming = byId.find(connector->ConnectorId());
            // The answer dates from the first change of the run, so the connector is checked as it
            // is now too. Outgoing relationships, those made since the query and those since moved
            // to another target are passed over.
            if (incoming == byId.end() || connector->SupplierId() != elementId) continue;
            const std::string& from = incoming->second->clientName;
            try {
                // A relationship not marked yet is given its mark without reading its tagged values.
                std::shared_ptr<host::Collection<host::TaggedValue>> tags = connector->TaggedValues();
                // The tagged value is looked up only where the query found a mark. If it has gone
                // since, the null leads to a new one, as for a relationship never marked.
                host::TaggedValuePtr mark = incoming->second->marked ? tags->GetByName(kSuspectTagName) : nullptr;
                if (!mark) mark = tags->Create(kSuspectTagName, "");
                const bool inNotes = AppendSuspectMark(*mark, entry);
                // The save comes before the progress line and the entry in the marked list, so
                // that a relationship whose save throws is in neither.
                mark->Save();
                if (inNotes) frm_.ProgressModify(identifier, ResFormat(msg::kSuspectInNotes, {from}));
                marked.push_back(from);
            } catch (const Error& error) {
                // A locked relationship keeps its earlier marks; this change is in the list.
                frm_.ProgressModify(identifier, ResFormat(msg::kSuspectNotMarked, {from, error.Description()}));
            }
        }
    } catch (const Error& error) {
        // The element or its relationships could not be read (a user removed it meanwhile).
        frm_.ProgressModify(identifier, ResFormat(msg::kSuspectNotMarked, {identifier, error.Description()}));
    }
    if (marked.empty()) return;
    // With clients A and B marked, the line gets "2" and "A, B"; the tally counts relationships,
    // so a client with two of them counts twice.
    frm_.ProgressModify(identifier, ResFormat(msg::kSuspectMarked, {std::to_string(marked.size()), JoinNames(marked)}));
    frm_.Tally.NoteSuspect(static_cast<int>(marked.size()));
}

}  // namespace torvik
