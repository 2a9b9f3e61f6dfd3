// A read-only COM stream over bytes in memory that it does not own, so that a parser reads a
// large text where it lies, without a copy.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <wrl/client.h>

#include <string>
#include <string_view>

namespace torvik::win32 {

// The stream reads `head` (its own copy) and then `body`, which must outlive every read.
Microsoft::WRL::ComPtr<ISequentialStream> StreamOverBytes(std::string head, std::string_view body);

}  // namespace torvik::win32
