// Read-only COM streams that a parser reads: over bytes in memory that the stream does not own,
// so that a large text is read where it lies, without a copy; and over a file, its bytes
// through the filter that keeps a value's carriage returns from Wine's SAX reader
// (ReturnReferences.h).
#pragma once

#include <windows.h>
#include <objidl.h>
#include <wrl/client.h>

#include <string>
#include <string_view>

namespace torvik::win32 {

// The stream reads `head` (its own copy) and then `body`, which must outlive every read.
Microsoft::WRL::ComPtr<ISequentialStream> StreamOverBytes(std::string head, std::string_view body);

// Reads `file` from where it stands, in pieces, each through the filter. The stream does not
// hold the file, which must outlive every read: so the file closes when its owner lets it go,
// although Wine's SAX reader keeps a reference to a stream it has read.
Microsoft::WRL::ComPtr<ISequentialStream> StreamKeepingCarriageReturns(IStream& file);

}  // namespace torvik::win32
