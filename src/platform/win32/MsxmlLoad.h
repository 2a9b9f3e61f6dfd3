// A document loaded by the DOM over MSXML, with its checks (UTF-8 only, no DTD), as the COM
// object itself.
#pragma once

#include <windows.h>
#include <msxml2.h>
#include <wrl/client.h>

#include <string>

#include "platform/Xml.h"

namespace torvik::win32 {

// The loaded document, or nullptr with `error` filled when `source` (a path when `isFile`,
// else the text) cannot be read or parsed.
Microsoft::WRL::ComPtr<IXMLDOMDocument2> LoadMsxml(const std::string& source, bool isFile,
                                                    platform::XmlParseError& error);

}  // namespace torvik::win32
