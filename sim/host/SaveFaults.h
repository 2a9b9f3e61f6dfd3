// Failures that tests inject into saves: the Nth save of a kind, or every save of a tagged value
// of a given name.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace torvik::sim {

enum class SaveKind { Element, TaggedValue, Package, Connector };  // a connector's save is its Update

class SaveFaults {
public:
    // The n-th save of that kind from now on (1: the next one) fails.
    void FailNthSave(SaveKind kind, std::int64_t n);
    // Every save of a tagged value of that exact name fails.
    void RefuseTaggedValue(const std::string& property);
    void Clear();
    // Called at the start of every save; throws the injected failure that applies to it.
    void OnSave(SaveKind kind, const std::string& taggedValueName = {});

private:
    std::array<std::int64_t, 4> attempts_{};
    std::array<std::set<std::int64_t>, 4> failing_;
    std::set<std::string> refusedNames_;
};

}  // namespace torvik::sim
