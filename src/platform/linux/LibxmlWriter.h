// Serialises a libxml2 document as the add-in's DOM saves it: UTF-8, no indentation, an XML
// declaration only when the document holds one (a processing instruction with the target
// "xml"), and control characters that XML cannot represent written as they are.
#pragma once

#include <libxml/tree.h>

#include <string>

namespace torvik::platform::libxml {

// Markup is escaped (& < > in text; & < > " in attributes). Carriage returns in text, and tab,
// line feed and carriage return in attributes, are written as character references so that a
// reload gives the same text. Top-level nodes are separated by CR LF.
std::string SerializeXml(xmlDocPtr doc);

}  // namespace torvik::platform::libxml
