// Markup escaping as the platform's XML DOM writes it when it saves a document: in text & < >
// and the carriage return, in attribute values also the double quote, tab and line feed, so
// that a reload gives back the value DOORS gave (a parser would turn a raw CR LF into LF, and a
// raw tab or line break in an attribute into a blank). Every other byte, control characters
// included, is written as it is, so a value holding 0x01 makes a file that parsers reject.
#pragma once

#include <string>
#include <string_view>

namespace torvik::sim::doors {

void AppendXmlText(std::string& out, std::string_view text);
void AppendXmlAttributeValue(std::string& out, std::string_view value);

}  // namespace torvik::sim::doors
