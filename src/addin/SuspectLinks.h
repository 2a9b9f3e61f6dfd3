// The suspect marks that the menu offers to clear: those of the relationships that point at
// the selected element of a linked package, or at any element of the package (or its Trash Can).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Host.h"

namespace torvik {

struct SuspectRelationship {
    std::int32_t connectorId = 0;
    std::int32_t targetId = 0;
};

// The marked relationships to `elementId`, or to every element of the package when it is not
// given; none when the host cannot answer.
std::vector<SuspectRelationship> SuspectRelationshipsOf(host::Repository& repository, const host::PackagePtr& package,
                                                        std::optional<std::int32_t> elementId);

// The selected element when it is an element of the package or its Trash Can's, else nullopt.
std::optional<std::int32_t> SelectedElementOf(host::Repository& repository, const host::PackagePtr& package);

// Asks, naming the count, then removes the marks, one line each on the "DOORS" output tab.
void ClearSuspectMarks(host::Repository& repository, const std::vector<SuspectRelationship>& marks,
                       const std::string& ofWhat);

}  // namespace torvik
