// Stable dumps of a package and everything below it, as text and as JSON.
#pragma once

#include <cstdint>
#include <string>

#include "ModelStore.h"

namespace torvik::sim {

// The package and its sub-packages in tree order (each after its parent, siblings by position
// then id); in each package its tagged values, then its elements in tree order: each element
// after its parent, siblings by position then id. See docs/host-model.md for the exact format.
std::string DumpPackageText(ModelStore& store, std::int32_t packageId);
std::string DumpPackageJson(ModelStore& store, std::int32_t packageId);

}  // namespace torvik::sim
