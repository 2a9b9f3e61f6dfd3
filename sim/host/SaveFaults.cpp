/*
 * Counts save attempts per kind and throws when an attempt's number was chosen to fail or a tagged
 * value's name is refused. FailNthSave and RefuseTaggedValue set this up, and OnSave consumes it.
 */
#include "SaveFaults.h"

#include "HostError.h"

namespace torvik::sim {

namespace {

const char* KindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Element: return "element";
        case SaveKind::TaggedValue: return "tagged value";
        case SaveKind::Package: return "package";
        case SaveKind::Connector: return "connector";
    }
    return "";
}

}  // namespace

void SaveFaults::FailNthSave(SaveKind kind, std::int64_t n) {
    if (n < 1) ThrowHostError("The failing save must be counted from 1, not " + std::to_string(n));
    const auto k = static_cast<std::size_t>(kind);
    // Stored as an absolute attempt number: after 3 saves, n = 1 stores 4.
    failing_[k].insert(attempts_[k] + n);
}

void SaveFaults::RefuseTaggedValue(const std::string& property) { refusedNames_.insert(property); }

// The attempt counters run on, since later calls count from them.
void SaveFaults::Clear() {
    for (auto& failing : failing_) failing.clear();
    refusedNames_.clear();
}

void SaveFaults::OnSave(SaveKind kind, const std::string& taggedValueName) {
    const auto k = static_cast<std::size_t>(kind);
    const std::int64_t attempt = ++attempts_[k];
    // Erasing the number makes the failure happen once; a retry is a new attempt with the next
    // number.
    if (failing_[k].erase(attempt))
        ThrowHostError(std::string("Save failed: injected failure of ") + KindName(kind) + " save " +
                       std::to_string(attempt));
    if (kind == SaveKind::TaggedValue && refusedNames_.count(taggedValueName))
        ThrowHostError("Save failed: the tagged value \"" + taggedValueName + "\" is refused");
}

}  // namespace torvik::sim
