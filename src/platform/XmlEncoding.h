// The add-in reads XML in UTF-8 only: the export script, the link files and the host all write
// it. Each platform's DOM refuses, before its parser sees the document, any other encoding,
// whether declared or told by the first bytes, so that no parser converts the input (the
// converters are a source of faults) and a document reads the same on every platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvik::platform {

// Why the document is refused, or nullopt when it is UTF-8. A UTF-8 byte-order mark is
// accepted. honourDeclaration: false for a text handed over in memory, which is UTF-8 whatever
// its declaration says.
std::optional<std::string> RefusedXmlEncoding(std::string_view bytes, bool honourDeclaration);

// The encoding that the XML declaration at the start of `bytes` names, as a part of `bytes`;
// nullopt when there is none. A declaration that is not well-formed gives nullopt too: the
// parser then reports it.
std::optional<std::string_view> DeclaredXmlEncoding(std::string_view bytes);

}  // namespace torvik::platform
