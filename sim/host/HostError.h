// The errors that the stand-in host raises: one number, as the host's automation errors carry it,
// and a description that says what went wrong.
#pragma once

#include <cstdint>
#include <string>

namespace torvik::sim {

// The number every host failure arrives with (an automation exception).
inline constexpr std::uint32_t kHostErrorNumber = 0x80020009u;
inline constexpr const char* kHostErrorSource = "Orvane";

[[noreturn]] void ThrowHostError(std::string description);

}  // namespace torvik::sim
