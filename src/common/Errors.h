// Numbers and source of the errors that the add-in's own operations raise or recognise,
// besides the add-in's numbered errors (kAddinErrorBase onwards, declared beside what raises
// them) and kErrObjectNotSet, which the platform raises too (platform/Error.h). The numbers are those the host already knows from the automation runtime, so a failed
// call reads as the host expects.
#pragma once

#include <cstdint>

namespace torvik {

// The source that the add-in's errors carry.
inline constexpr const char kErrorSource[] = "Torvik";

inline constexpr std::uint32_t kErrInvalidArgument = 5;    // a bad argument from outside
inline constexpr std::uint32_t kErrOverflow = 6;           // a number beyond its type
inline constexpr std::uint32_t kErrOutOfMemory = 7;       // more than a table can hold
inline constexpr std::uint32_t kErrSubscript = 9;          // an index outside a table
inline constexpr std::uint32_t kErrTypeMismatch = 13;      // a text that is not a number
inline constexpr std::uint32_t kErrFileNotFound = 53;      // a file that is not there
inline constexpr std::uint32_t kErrFileAccess = 75;        // a file that cannot be read, written or removed
inline constexpr std::uint32_t kErrPathNotFound = 76;      // a folder that is not there
inline constexpr std::uint32_t kErrResourceNotFound = 326; // a resource the library lacks
inline constexpr std::uint32_t kErrDuplicateKey = 457;     // a key that a collection already holds

// A failure with no number of its own; the XML DOM raises it for a text it cannot read.
inline constexpr std::uint32_t kErrUnspecified = 0x80004005u;
// How a call into DOORS fails once DOORS has gone away or cannot answer.
inline constexpr std::uint32_t kErrDoorsDisconnected = 0x80010108u;
inline constexpr std::uint32_t kErrDoorsCallFailed = 0x800706BEu;

}  // namespace torvik
