/*
 * Answers the host's repository calls from the state shared through context_: the store for model
 * records, the session for selection, active diagram and events. Lookups fetch a record and move
 * it into a host object that receives the same context. Calls that would change the host's
 * display, such as output and package reloads, are recorded as session events instead. Element
 * fetches and queries are also counted.
 */
#include "SimRepository.h"

#include <cctype>
#include <utility>

#include "HostError.h"
#include "HostObjects.h"
#include "QueryXml.h"
#include "RtfText.h"

namespace torvik::sim {

namespace {

// Carries the id alone; nothing is looked up in the store for a diagram.
class SimDiagram : public host::Diagram {
public:
    explicit SimDiagram(std::int32_t id) : id_(id) {}
    std::int32_t NumericId() override { return id_; }

private:
    std::int32_t id_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::int32_t SimRepository::BuildNumber() { return context_->session.buildNumber; }

// Reduces each kind of selection to a package id and looks that up once at the end. A selected
// package that no longer exists gives null, where PackageFromId would throw.
host::PackagePtr SimRepository::SelectedPackage() {
    const Selection& selection = context_->session.selection;
    std::int32_t packageId = 0;
    switch (selection.kind) {
        case Selection::Kind::Nothing: return nullptr;
        case Selection::Kind::Package: packageId = selection.id; break;
        case Selection::Kind::Diagram: packageId = selection.packageId; break;
        case Selection::Kind::Element: {
            // The tree shows the element inside its package, wherever it has moved since.
            const std::optional<ElementRecord> element = context_->store.FindElement(selection.id);
            // The package comes from the element's current record, not from the selection. An
            // element that is gone leaves the id at 0.
            packageId = element ? element->packageId : 0;
            break;
        }
    }
    std::optional<PackageRecord> package = context_->store.FindPackage(packageId);
    return package ? MakePackage(context_, std::move(*package)) : nullptr;
}

std::int32_t SimRepository::SelectedItem(host::ElementPtr& element) {
    // Cleared first, so that a pointer the caller passed in does not survive when the selection is
    // not an element.
    element = nullptr;
    const Selection& selection = context_->session.selection;
    switch (selection.kind) {
        case Selection::Kind::Nothing: return kObjectTypeNone;
        case Selection::Kind::Package: return kObjectTypePackage;
        case Selection::Kind::Diagram: return kObjectTypeDiagram;
        case Selection::Kind::Element: {
            std::optional<ElementRecord> record = context_->store.FindElement(selection.id);
            // A selected element that has been deleted is reported as no selection, with the
            // pointer left null.
            if (!record) return kObjectTypeNone;
            element = MakeElement(context_, std::move(*record));
            return host::kObjectTypeElement;
        }
    }
    return kObjectTypeNone;
}

host::PackagePtr SimRepository::PackageFromId(std::int32_t id) {
    std::optional<PackageRecord> package = context_->store.FindPackage(id);
    if (!package) ThrowHostError("No package with id " + std::to_string(id));
    return MakePackage(context_, std::move(*package));
}

host::PackagePtr SimRepository::PackageFromGuid(const std::string& guid) {
    std::optional<PackageRecord> package = context_->store.FindPackageByGuid(guid);
    if (!package) ThrowHostError("No package with GUID " + guid);
    return MakePackage(context_, std::move(*package));
}

host::ElementPtr SimRepository::ElementFromId(std::int32_t id) {
    // Counted before the lookup, so a fetch that fails counts too, while the mark below is set for
    // found elements alone. Fetching one element twice adds 2 to the counter and marks one id.
    ++context_->counts.elementFetches;
    std::optional<ElementRecord> element = context_->store.FindElement(id);
    if (!element) ThrowHostError("No element with id " + std::to_string(id));
    context_->elementsReached.Mark(id, ReachMarks::kFetched);
    return MakeElement(context_, std::move(*element));
}

void SimRepository::AddOutputTab(const std::string& name) { Record({"output-tab", {{"tab", name}}}); }

void SimRepository::WriteOutput(const std::string& tab, const std::string& text, std::int32_t id) {
    Record({"output", {{"tab", tab}, {"text", text}, {"id", std::to_string(id)}}});
}

std::string SimRepository::QueryAsXml(const std::string& sql) {
    // Counted before it runs, so a refused or failing query is included.
    ++context_->counts.queries;
    // The qualifier is needed: inside this method the plain name finds the member, which hides the
    // free function.
    return sim::QueryAsXml(context_->store.Db(), sql);
}

std::string SimRepository::ConvertFromFormat(const std::string& format, const std::string& text) {
    // The format name is matched in any case, so "rtf" works as well as "RTF".
    if (!EqualsIgnoringCase(format, "RTF")) ThrowHostError("Unsupported format for conversion: " + format);
    return RtfToPlainText(text);
}

void SimRepository::ReloadPackage(std::int32_t packageId) {
    Record({"reload-package", {{"package", std::to_string(packageId)}}});
}

host::DiagramPtr SimRepository::ActiveDiagram() {
    const std::int32_t id = context_->session.activeDiagramId;
    // Id 0 stands for no active diagram, which is also what the release methods set.
    return id == 0 ? nullptr : std::make_shared<SimDiagram>(id);
}

void SimRepository::ReleaseDiagram(std::int32_t diagramId) {
    // The event goes out before the active diagram is cleared, so an event sink still sees the old
    // id in the session. Releasing a diagram that is not the active one is recorded and changes
    // nothing else.
    Record({"release-diagram", {{"diagram", std::to_string(diagramId)}}});
    if (context_->session.activeDiagramId == diagramId) context_->session.activeDiagramId = 0;
}

void SimRepository::ReleaseAllDiagrams() {
    Record({"release-all-diagrams", {}});
    context_->session.activeDiagramId = 0;
}

void SimRepository::Record(headless::Event event) {
    HostSession& session = context_->session;
    // Stored first, then passed on from the list, because the parameter has been moved from. The
    // sink is optional; without it the events just collect in the session.
    session.events.push_back(std::move(event));
    if (session.eventSink) session.eventSink(session.events.back());
}

}  // namespace torvik::sim
