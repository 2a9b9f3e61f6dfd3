// The suspect mark of a relationship: what changed in its target element, import by import,
// in the tagged value "Suspect" of the relationship. The host keeps 255 characters of a
// tagged value's Value, so the notes hold every mark and the Value shows them while they fit.
#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Host.h"

namespace torvik {

inline constexpr char kSuspectTagName[] = "Suspect";

// "YYYY-MM-DD hh:mm:ss".
std::string FormatDateTime(const platform::LocalDateTime& at);

// One mark: a heading with the time and the target's identifier, then one line per change,
// each as the progress list shows it; every line ends with CR LF.
std::string SuspectMarkEntry(const std::string& when, const std::string& identifier,
                             const std::vector<std::string>& changes);

// Appends the entry below the marks the tagged value holds; does not save it. True when the
// marks no longer fit the Value and are in the notes alone.
bool AppendSuspectMark(host::TaggedValue& mark, const std::string& entry);

}  // namespace torvik
