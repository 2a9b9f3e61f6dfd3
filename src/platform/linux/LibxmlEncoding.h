// The add-in reads UTF-8 only: the export script, the link files and the host all write it.
// Any other encoding, whether declared or detected from the first bytes, is refused before the
// parser sees the document, so that libxml2 never converts the input (its converters are a
// source of faults) and a document reads the same on every platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvik::platform::libxml {

// Why the document is refused, or nullopt when it is UTF-8. A UTF-8 byte-order mark is
// accepted. honourDeclaration: false for a text handed over in memory, which is UTF-8 whatever
// its declaration says.
std::optional<std::string> RefusedEncoding(std::string_view bytes, bool honourDeclaration);

}  // namespace torvik::platform::libxml
