// Text at the COM boundary: UTF-8 inside the stand-in world, UTF-16 BSTRs on the wire.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>

namespace torvik::sim::win32 {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const wchar_t* utf16, std::size_t length);
std::string Narrow(BSTR text);  // a null BSTR is the empty text

// A new BSTR holding the text; the caller owns it.
BSTR NewBstr(const std::string& utf8);

}  // namespace torvik::sim::win32
