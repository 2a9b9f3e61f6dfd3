// The texts the add-in shows, or the installation writes, that live in the code or the build
// settings rather than in the message catalogue, by the name the help pages ({{code Name}}) and
// the user's guide (<!--code Name-->) quote them by: the constant's name, or for a build setting
// its name (the text is then the setting's default).
#pragma once

#include <string>

namespace torvik::codetexts {

// Throws std::runtime_error for a name the table does not hold.
std::string CodeText(const std::string& name);

}  // namespace torvik::codetexts
