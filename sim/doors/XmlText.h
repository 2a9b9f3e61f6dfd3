// Markup escaping as the Windows XML DOM writes it when it saves a document: in text & < >,
// in attribute values & < and the double quote. Every other byte, control characters
// included, is written as it is, so a value holding 0x01 makes a file that parsers reject.
#pragma once

#include <string>
#include <string_view>

namespace torvik::sim::doors {

void AppendXmlText(std::string& out, std::string_view text);
void AppendXmlAttributeValue(std::string& out, std::string_view value);

}  // namespace torvik::sim::doors
