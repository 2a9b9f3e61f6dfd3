// The host output tab where the add-in writes its diagnostics.
#pragma once

namespace torvik {

inline constexpr const char kOutputTab[] = "DOORS";

}  // namespace torvik
