// The marking of suspect relationships during an import: when the import changes a mapped
// value of an element, or restores it from the Trash Can, every relationship whose target is
// that element gains a mark of what changed (SuspectMark.h), whoever made the relationship.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace torvik {

class frmImport;

class SuspectMarking {
public:
    // `packageIds`: the linked package and its Trash Can, which hold the elements it marks for.
    SuspectMarking(frmImport& frm, std::vector<std::int32_t> packageIds);

    // Marks the relationships to the element with the changes of one element, each as the
    // progress list showed it; a failure to mark one is a line of the list, and the rest go on.
    void Mark(std::int32_t elementId, const std::string& identifier, const std::vector<std::string>& changes);

private:
    struct Incoming {
        std::int32_t connectorId = 0;
        std::string clientName;
        bool marked = false;  // it has a mark already, to which this one is added
    };
    // The relationships to the packages' elements, read once at the first change.
    const std::unordered_map<std::int32_t, std::vector<Incoming>>& IncomingByTarget();

    frmImport& frm_;
    std::vector<std::int32_t> packageIds_;
    std::string when_;  // the import's date and time
    std::optional<std::unordered_map<std::int32_t, std::vector<Incoming>>> incoming_;
};

}  // namespace torvik
