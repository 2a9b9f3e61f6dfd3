// How the libxml2 DOM reports a failed call (a bad name or move, an invalid XPath, a failed
// save): torvik::Error with the generic failure code 0x80004005.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

#include "platform/Error.h"

namespace torvik::platform::libxml {

inline constexpr std::uint32_t kXmlFailure = 0x80004005u;

[[noreturn]] inline void ThrowXmlError(const std::string& source, const std::string& description) {
    throw Error(kXmlFailure, source, description);
}

// A document's file that could not be written, with the system's reason (an errno value).
[[noreturn]] inline void ThrowSaveError(const std::string& path, int error) {
    ThrowXmlError("XmlDocument.Save",
                  "Cannot write the file \"" + path + "\": " + std::generic_category().message(error));
}

}  // namespace torvik::platform::libxml
