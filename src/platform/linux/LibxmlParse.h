// Parsing with libxml2 as a conformant, offline parser: no network, a document type declaration
// refused, UTF-8 only, errors recorded (never printed), whitespace-only text nodes dropped as
// the add-in's DOM does with preserve-whitespace off.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "platform/Xml.h"

namespace torvik::platform::libxml {

// Each returns the document, or nullptr with error filled in; error is cleared on success.
// Both must be UTF-8; a file that declares another encoding is refused, while a text is read as
// UTF-8 whatever its declaration says.
xmlDocPtr ParseXmlFile(const std::string& path, XmlParseError& error);
xmlDocPtr ParseXmlText(const std::string& text, XmlParseError& error);

}  // namespace torvik::platform::libxml
