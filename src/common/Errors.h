// Numbers and source of the errors that the add-in's own operations raise, besides the
// add-in's numbered errors (kAddinErrorBase onwards). The numbers are those the host already
// knows from the automation runtime, so a failed call reads as the host expects.
#pragma once

#include <cstdint>

namespace torvik {

// The source that the add-in's errors carry.
inline constexpr const char kErrorSource[] = "Torvik";

inline constexpr std::uint32_t kErrInvalidArgument = 5;    // a bad argument from outside
inline constexpr std::uint32_t kErrOverflow = 6;           // a number beyond its type
inline constexpr std::uint32_t kErrSubscript = 9;          // an index outside a table
inline constexpr std::uint32_t kErrTypeMismatch = 13;      // a text that is not a number
inline constexpr std::uint32_t kErrPathNotFound = 76;      // a folder that is not there
inline constexpr std::uint32_t kErrObjectNotSet = 91;      // an object that is not there
inline constexpr std::uint32_t kErrResourceNotFound = 326; // a resource the library lacks

}  // namespace torvik
