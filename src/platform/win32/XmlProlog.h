// Documents are read without a document type: a DTD could pull in outside files or expand
// entities without bound, and no file the add-in reads has one.
#pragma once

#include <optional>
#include <string_view>

namespace torvik::win32 {

// True when the document's prolog (before its root element) holds <!DOCTYPE; nullopt when
// `bytes` end inside the prolog, before that is told. `bytes` is the document as stored (or its
// start): UTF-8 or another 8-bit encoding, or UTF-16 with its byte-order mark.
std::optional<bool> HasDocumentType(std::string_view bytes);

// Why a document with a document type is refused.
constexpr const char* kDocumentTypeRefused = "A document type declaration (DTD) is not allowed";

}  // namespace torvik::win32
