// Identity texts for new packages.
#pragma once

#include <string>

namespace torvik::sim {

// A random GUID text in braces and upper case, e.g. {8C3F0E9A-51D2-4B7E-9A0C-3E5F7D21B6C4}.
std::string NewGuid();

}  // namespace torvik::sim
