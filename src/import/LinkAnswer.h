// The answer of the link script (DXL 110): one line per out-link of the module's objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

// The texts are views into the answer, which the caller keeps: a module of 100,000 objects has
// some 150,000 links, and their names are the same few.
struct DoorsLink {
    enum class Target { Read, Missing, Unreadable };
    std::int32_t sourceNumber = 0;
    std::string_view sourceIdentifier;
    std::string_view linkModule;
    std::string_view targetModule;
    std::int32_t targetNumber = 0;
    std::string_view targetIdentifier;  // empty unless the target was read
    Target target = Target::Read;
};

// Throws torvik::Error (kErrLinkScriptFailed) for an error answer and for a line that is not
// one of the script's.
std::vector<DoorsLink> ReadLinkAnswer(std::string_view answer);

// The link script answered with an error text, or with lines it does not write.
inline constexpr std::uint32_t kErrLinkScriptFailed = 0x800403EAu;

}  // namespace torvik
