// The stand-in host: an Orvane model kept in a SQLite file. `Repository()` is what the add-in
// sees; the rest is the administration that the command line and the tests use to build a
// model, set the host's state, inject failures and look at the result. Administration writes
// bypass locks, injected failures and call counts.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HostContext.h"
#include "SaveFaults.h"
#include "SimRepository.h"
#include "platform/Host.h"
#include "sim/headless/Headless.h"

namespace torvik::sim {

struct CreatedPackage {
    std::int32_t id = 0;
    std::string guid;
};

struct TaggedValueSpec {
    std::string name = {};
    std::string value = {};  // the host keeps at most 255 characters
    std::string notes = {};
};

// Members have defaults so that callers name only what they need: {.name = "R", .parentId = 7}.
struct ElementSpec {
    std::string name = {};
    std::string type = "Requirement";
    std::int32_t parentId = 0;  // an element of the same package to nest under; 0: the top
    std::int32_t position = 0;
    std::vector<std::pair<host::ElementField, std::string>> fields = {};  // Name here overrides `name`
    std::vector<TaggedValueSpec> taggedValues = {};
    bool locked = false;
};

class HostModel {
public:
    // Opens the model file, creating it with the schema and the root package "Model" when it
    // does not exist; a file that is not a model is refused (torvik::Error) and left untouched.
    // `locking`: whether other processes may use the file while it is open.
    explicit HostModel(const std::filesystem::path& path, FileLocking locking = FileLocking::kPerTransaction);

    // The repository handed to the add-in; the same object for the model's whole life.
    std::shared_ptr<host::Repository> Repository() const { return repository_; }

    // --- content ---
    // The package at a path of names from a root, e.g. "Model/Requirements".
    std::int32_t FindPackage(const std::string& path);
    // The first element of that name anywhere in the package (lowest id).
    std::int32_t FindElement(std::int32_t packageId, const std::string& name);
    std::string PackageGuid(std::int32_t packageId);
    // parentId 0 makes another root; an empty guid gets a new one.
    CreatedPackage CreatePackage(std::int32_t parentId, const std::string& name, const std::string& guid = {});
    std::int32_t CreateElement(std::int32_t packageId, const ElementSpec& spec);
    void SetPackageLocked(std::int32_t packageId, bool locked);
    void SetElementLocked(std::int32_t elementId, bool locked);
    std::string DumpText(std::int32_t packageId);
    std::string DumpJson(std::int32_t packageId);

    // --- the host's state ---
    void SetBuildNumber(std::int32_t buildNumber);
    void SelectNothing();
    void SelectPackage(std::int32_t packageId);
    // SelectedPackage then answers the element's package.
    void SelectElement(std::int32_t elementId);
    // packageId: the package SelectedPackage answers with the diagram, 0 for none.
    void SelectDiagram(std::int32_t diagramId, std::int32_t packageId = 0);
    // 0: no diagram open.
    void SetActiveDiagram(std::int32_t diagramId);
    // Output tabs and lines, package reloads and diagram releases, in order; kinds "output-tab"
    // (tab), "output" (tab, text, id), "reload-package" (package), "release-diagram" (diagram),
    // "release-all-diagrams".
    const std::vector<headless::Event>& Events() const { return context_->session.events; }
    void ClearEvents() { context_->session.events.clear(); }
    // Called with every event as it is recorded.
    void SetEventSink(std::function<void(const headless::Event&)> sink);

    // --- instruments ---
    CallCounts Counts() const;
    // The time that the model file's SQLite has taken since the model was opened.
    std::chrono::nanoseconds StorageTime() const { return context_->store.Db().SqliteTime(); }
    void ResetCounts();
    void FailNthSave(SaveKind kind, std::int64_t n) { context_->faults.FailNthSave(kind, n); }
    void RefuseTaggedValue(const std::string& property) { context_->faults.RefuseTaggedValue(property); }
    void ClearFaults() { context_->faults.Clear(); }

private:
    PackageRecord RequirePackage(std::int32_t packageId);
    ElementRecord RequireElement(std::int32_t elementId);

    std::shared_ptr<HostContext> context_;
    std::shared_ptr<SimRepository> repository_;
};

std::unique_ptr<HostModel> OpenModel(const std::filesystem::path& path,
                                     FileLocking locking = FileLocking::kPerTransaction);

}  // namespace torvik::sim
