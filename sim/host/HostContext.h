// What every object of one open model shares: the store, the call counts, the injected save
// failures and the host's session state (selection, build, open diagram, recorded events).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "ModelStore.h"
#include "ReachMarks.h"
#include "SaveFaults.h"
#include "sim/headless/Headless.h"

namespace torvik::sim {

// Host calls by kind, for benchmarks of the add-in's traffic.
struct CallCounts {
    std::int64_t elementFetches = 0;  // Repository.ElementFromId
    std::int64_t elementSaves = 0;
    std::int64_t taggedValueSaves = 0;
    std::int64_t packageSaves = 0;
    std::int64_t connectorSaves = 0;  // Connector.Update
    std::int64_t queries = 0;  // Repository.QueryAsXml
    // Not calls: how many distinct objects the calls reached.
    std::int64_t elementsSaved = 0;
    std::int64_t elementsFetchedNotSaved = 0;
    std::int64_t taggedValuesSaved = 0;
};

// What the model tree has selected.
struct Selection {
    enum class Kind { Nothing, Package, Element, Diagram };
    Kind kind = Kind::Nothing;
    std::int32_t id = 0;         // the package, element or diagram
    std::int32_t packageId = 0;  // for a diagram: the package shown with it, 0 for none
};

inline constexpr std::int32_t kDefaultBuildNumber = 1000;

struct HostSession {
    std::int32_t buildNumber = kDefaultBuildNumber;
    Selection selection;
    std::int32_t activeDiagramId = 0;  // 0: no diagram open
    std::vector<headless::Event> events;
    std::function<void(const headless::Event&)> eventSink;
};

struct HostContext {
    HostContext(const std::filesystem::path& path, FileLocking locking) : store(path, locking) {}
    ModelStore store;
    CallCounts counts;
    ReachMarks elementsReached, taggedValuesReached;
    SaveFaults faults;
    HostSession session;
};

}  // namespace torvik::sim
