// One mapping rule: where the value of a DOORS attribute, or of two joined, goes in the model.
#pragma once

#include <string>

namespace torvik {

struct MappingEntry {
    std::string Attr;
    std::string ExtraAttr;
    std::string Separator;
    std::string Target;
    bool operator==(const MappingEntry&) const = default;
};

}  // namespace torvik
