// The hand-over of a link's mapping rules to the two documents of a transfer.
#pragma once

#include <cstdint>

#include "import/DoorsDoc.h"
#include "import/OVDoc.h"
#include "options/Options.h"

namespace torvik {

// Announces every mapped entry to both transfer documents; returns their number.
std::int16_t RegisterMappings(const Options& options, OVDoc& ovDoc, DoorsDoc& doorsDoc);

}  // namespace torvik
