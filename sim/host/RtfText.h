// The host's conversion of rich text (RTF) into the plain text of element notes.
#pragma once

#include <string>
#include <string_view>

namespace torvik::sim {

// Control words and the groups of fonts, colours, styles, document information, pictures and
// every {\* ...} destination are dropped; \par and \line become CR LF, \tab a tab; \'hh is a
// character of code page 1252, \uN a Unicode character (its fallback skipped, \ucN honoured);
// \\ \{ \} are literal. A last paragraph that does not end with CR LF gets one, as the host's
// notes text always does.
std::string RtfToPlainText(std::string_view rtf);

}  // namespace torvik::sim
