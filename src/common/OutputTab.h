// The host output tab where the add-in writes its diagnostics.
#pragma once

#include <string>

#include "platform/Host.h"

namespace torvik {

inline constexpr const char kOutputTab[] = "DOORS";

// One line in the tab, with no item of the model behind it.
inline void WriteOutputLine(host::Repository& repository, const std::string& text) {
    repository.WriteOutput(kOutputTab, text, -1);
}

}  // namespace torvik
