// "Object Text (Formatted)": an object's text as a whole RTF document, as DOORS gives it.
#pragma once

#include <string>
#include <string_view>

namespace torvik::sim::doors {

// "{\rtf1 " + the text + "}": line breaks become \par, \ { } are escaped, tabs become \tab,
// every character beyond ASCII becomes \uN? (N the signed 16-bit UTF-16 unit, two for
// characters beyond the basic plane). The empty text stays empty.
std::string RtfOfText(std::string_view text);
// The same markup without the enclosing "{\rtf1 " and "}": what richText() gives.
std::string RtfFragmentOfText(std::string_view text);

}  // namespace torvik::sim::doors
