#include "import/RegisterMappings.h"

#include <limits>
#include <vector>

#include "common/Errors.h"
#include "options/MappingLine.h"
#include "platform/Error.h"

namespace torvik {

// Both documents receive the rules in list order, the fixed rules first, so that the k-th
// target and the k-th field belong to the same rule. Ignored rules are left out of both.
std::int16_t RegisterMappings(const Options& options, OVDoc& ovDoc, DoorsDoc& doorsDoc) {
    std::vector<bool> ignored(static_cast<std::size_t>(options.LastIndex()) + 1, false);
    for (const Options::IgnoredRule& rule : options.IgnoredRules())
        ignored[static_cast<std::size_t>(rule.ignored)] = true;
    std::int16_t count = 0;
    for (int index = 1; index <= options.LastIndex(); ++index) {
        const MappingEntry& entry = options.At(index);
        if (entry.Target.empty() || ignored[static_cast<std::size_t>(index)]) continue;
        if (count == std::numeric_limits<std::int16_t>::max())
            throw Error(kErrOverflow, kErrorSource, "Too many mapping rules");
        ovDoc.AddTarget(entry.Target == kTaggedValueTarget ? std::string(kTaggedValueTarget) + " " + entry.Attr
                                                           : entry.Target);
        doorsDoc.AddField(entry.Attr, entry.Separator, entry.ExtraAttr);
        ++count;
    }
    return count;
}

}  // namespace torvik
