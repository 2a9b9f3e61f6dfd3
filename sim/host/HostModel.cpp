/*
 * Builds and inspects a model directly through the store, and sets the session state that the
 * repository's callers see. The HostContext is shared with the SimRepository, so a selection,
 * build number or event sink set here applies to the same session. Methods that take a package or
 * element id mostly pass it through RequirePackage or RequireElement first, which turn an unknown
 * id into a host error before anything is written. Content is written straight to the store,
 * without the save counts, injected failures and lock checks that the host objects' own saves go
 * through.
 */
#include "HostModel.h"

#include <string_view>

#include "HostError.h"
#include "ModelDump.h"

namespace torvik::sim {

namespace {

// Cuts the path at each slash: "Model/Requirements" gives "Model" and then, from position 6,
// "Requirements". An empty path, a leading or trailing slash and a double slash all yield an empty
// name and are refused, so the result holds at least one name.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (names.back().empty()) ThrowHostError("Invalid package path \"" + path + "\": a name is empty");
        if (slash == std::string::npos) return names;
        start = slash + 1;
    }
}

}  // namespace

// The repository is built from context_, so context_ has to stay declared before repository_ in
// the class: members are initialised in order of declaration.
HostModel::HostModel(const std::filesystem::path& path, FileLocking locking)
    : context_(std::make_shared<HostContext>(path, locking)), repository_(std::make_shared<SimRepository>(context_)) {}

std::unique_ptr<HostModel> OpenModel(const std::filesystem::path& path, FileLocking locking) {
    return std::make_unique<HostModel>(path, locking);
}

PackageRecord HostModel::RequirePackage(std::int32_t packageId) {
    std::optional<PackageRecord> package = context_->store.FindPackage(packageId);
    if (!package) ThrowHostError("No package with id " + std::to_string(packageId));
    return std::move(*package);
}

// A package has an element row of its own, of type kPackageType. It is treated as not found here,
// so element calls cannot reach a package by its element's id.
ElementRecord HostModel::RequireElement(std::int32_t elementId) {
    std::optional<ElementRecord> element = context_->store.FindElement(elementId);
    if (!element || element->type == kPackageType) ThrowHostError("No element with id " + std::to_string(elementId));
    return std::move(*element);
}

// Walks down one level for each name, starting at parent id 0, whose children are the roots. Among
// siblings of the same name the first one that the store lists wins.
std::int32_t HostModel::FindPackage(const std::string& path) {
    std::int32_t parentId = 0;
    std::string walked;
    for (const std::string& name : SplitPath(path)) {
        std::int32_t found = 0;
        for (const PackageRecord& child : context_->store.ChildPackages(parentId))
            if (child.name == name) {
                found = child.id;
                break;
            }
        if (found == 0)
            ThrowHostError(walked.empty() ? "No root package \"" + name + "\""
                                          : "No package \"" + name + "\" in \"" + walked + "\"");
        // Kept only for the error text: if "X" is missing from "Model/Requirements/X", the message
        // names "X" in "Model/Requirements".
        walked += (walked.empty() ? "" : "/") + name;
        parentId = found;
    }
    return parentId;
}

std::int32_t HostModel::FindElement(std::int32_t packageId, const std::string& name) {
    // Looked up first so that an unknown package gets its own error, and to have its name for the
    // message below.
    const PackageRecord package = RequirePackage(packageId);
    const std::optional<std::int32_t> id = context_->store.FindElementByName(packageId, name);
    if (!id) ThrowHostError("No element \"" + name + "\" in package \"" + package.name + "\"");
    return *id;
}

std::string HostModel::PackageGuid(std::int32_t packageId) { return RequirePackage(packageId).guid; }

CreatedPackage HostModel::CreatePackage(std::int32_t parentId, const std::string& name, const std::string& guid) {
    if (parentId != 0) RequirePackage(parentId);
    PackageRecord package;
    package.name = name;
    package.guid = guid;
    package.parentId = parentId;
    // The insert completes the record, so id and guid are read from it only afterwards.
    context_->store.InsertPackage(package);
    return {package.id, package.guid};
}

std::int32_t HostModel::CreateElement(std::int32_t packageId, const ElementSpec& spec) {
    const PackageRecord package = RequirePackage(packageId);
    // The parent must exist and lie in the same package; both are checked before anything is
    // inserted.
    if (spec.parentId != 0 && RequireElement(spec.parentId).packageId != packageId)
        ThrowHostError("Element " + std::to_string(spec.parentId) + " is not in package \"" + package.name + "\"");
    ElementRecord element;
    element.type = spec.type;
    element.packageId = packageId;
    element.parentId = spec.parentId;
    element.position = spec.position;
    element.locked = spec.locked;
    element.Field(host::ElementField::Name) = spec.name;
    // Runs after Name is set, so a Name entry in fields replaces spec.name, and of two entries for
    // one field the later one stays.
    for (const auto& [field, value] : spec.fields) element.Field(field) = value;
    std::vector<TaggedValueRecord> taggedValues;
    for (const TaggedValueSpec& tv : spec.taggedValues)
        taggedValues.push_back({0, 0, tv.name, TaggedValueText(tv.value), tv.notes});
    // The element has no id before this call, so the tagged values go in with it and carry zeros
    // for their ids.
    context_->store.InsertElementWithTaggedValues(element, taggedValues);
    return element.id;
}

void HostModel::SetPackageLocked(std::int32_t packageId, bool locked) {
    // A package is locked through its own element, the one whose lock SimPackage checks when it
    // saves or is removed.
    context_->store.SetElementLocked(RequirePackage(packageId).elementId, locked);
}

void HostModel::SetElementLocked(std::int32_t elementId, bool locked) {
    // Called only for its error; the record it returns is not needed.
    RequireElement(elementId);
    context_->store.SetElementLocked(elementId, locked);
}

std::string HostModel::DumpText(std::int32_t packageId) { return DumpPackageText(context_->store, packageId); }

std::string HostModel::DumpJson(std::int32_t packageId) { return DumpPackageJson(context_->store, packageId); }

void HostModel::SetBuildNumber(std::int32_t buildNumber) { context_->session.buildNumber = buildNumber; }

void HostModel::SelectNothing() { context_->session.selection = {}; }

void HostModel::SelectPackage(std::int32_t packageId) {
    RequirePackage(packageId);
    context_->session.selection = {Selection::Kind::Package, packageId, 0};
}

void HostModel::SelectElement(std::int32_t elementId) {
    RequireElement(elementId);
    context_->session.selection = {Selection::Kind::Element, elementId, 0};
}

void HostModel::SelectDiagram(std::int32_t diagramId, std::int32_t packageId) {
    // Only the sign is checked, not whether such a diagram exists. Unlike SetActiveDiagram, 0 is
    // refused here, because clearing the selection is the work of SelectNothing.
    if (diagramId <= 0) ThrowHostError("A diagram id is a positive number, not " + std::to_string(diagramId));
    if (packageId != 0) RequirePackage(packageId);
    context_->session.selection = {Selection::Kind::Diagram, diagramId, packageId};
}

void HostModel::SetActiveDiagram(std::int32_t diagramId) {
    if (diagramId < 0) ThrowHostError("A diagram id is a positive number, not " + std::to_string(diagramId));
    context_->session.activeDiagramId = diagramId;
}

CallCounts HostModel::Counts() const {
    CallCounts counts = context_->counts;
    // This figure is worked out from the marks when asked for, because an element that was fetched
    // may still be saved later. The other counts are kept up to date as the calls happen.
    counts.elementsFetchedNotSaved = context_->elementsReached.CountExactly(ReachMarks::kFetched);
    return counts;
}

void HostModel::ResetCounts() {
    context_->counts = {};
    // The marks must go together with the counts: a save raises elementsSaved only when its mark
    // is new, so with old marks left in place an element saved before the reset would not be
    // counted again.
    context_->elementsReached.Clear();
    context_->taggedValuesReached.Clear();
}

void HostModel::SetEventSink(std::function<void(const headless::Event&)> sink) {
    context_->session.eventSink = std::move(sink);
}

}  // namespace torvik::sim
