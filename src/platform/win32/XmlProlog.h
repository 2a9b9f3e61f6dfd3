// Documents are read without a document type: a DTD could pull in outside files or expand
// entities without bound, and no file the add-in reads has one.
#pragma once

#include <string_view>

namespace torvik::win32 {

// True when the document's prolog (before its root element) holds <!DOCTYPE. `bytes` is the
// document as stored: UTF-8 or another 8-bit encoding, or UTF-16 with its byte-order mark.
bool HasDocumentType(std::string_view bytes);

}  // namespace torvik::win32
