// Parsing with libxml2 as a conformant, offline parser: no network, no external entities or
// DTDs, errors recorded (never printed), whitespace-only text nodes dropped as the add-in's
// DOM does with preserve-whitespace off.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "platform/Xml.h"

namespace torvik::platform::libxml {

// Each returns the document, or nullptr with error filled in; error is cleared on success.
// A file's encoding comes from its byte-order mark or declaration; a text is always UTF-8.
xmlDocPtr ParseXmlFile(const std::string& path, XmlParseError& error);
xmlDocPtr ParseXmlText(const std::string& text, XmlParseError& error);

}  // namespace torvik::platform::libxml
