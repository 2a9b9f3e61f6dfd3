// Reading one text from the message catalogue's source form: one text per line, its number,
// a blank, then the text in double quotes with \r, \n, \t, \" and \\ escaped; lines that
// start with # and empty lines are comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

// The decoded text of message `id`, or nothing when the catalogue has no such number.
// Throws torvik::Error naming the line when a line before or at the match is malformed.
std::optional<std::string> FindCatalogueText(std::string_view catalogue, int id);

}  // namespace torvik
