// The message catalogue, the text formatting that fills its placeholders, the script and query
// texts kept as resources of the library, and the catalogue's standard font for the dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"

namespace torvik {

// The catalogue text of that number; throws torvik::Error when the catalogue lacks it.
std::string ResString(int id);
// FormatText(ResString(id), args).
std::string ResFormat(int id, const std::vector<std::string>& args);
// Fills each "%s" from the left with the next argument, searching the text again from its
// start after every fill (so a "%s" inside an argument takes the next argument); placeholders
// beyond the arguments stay, surplus arguments are ignored. Then every backslash-n pair
// becomes CR LF.
std::string FormatText(const std::string& text, const std::vector<std::string>& args);

// The texts of the "DXL" and "SQL" resources, as stored; throw torvik::Error for a missing id.
std::string LoadDxl(int id);
std::string LoadSql(int id);

// Gives the form and all its controls the font that msg::kStandardFont names, unless it reads
// "StandardFont"; never fails.
void ApplyStandardFont(platform::Form& form);
// The font half of ApplyStandardFont: the form's font, and every control's font with the
// Shift-JIS character set.
void ApplyFontName(platform::Form& form, const std::string& fontName);

}  // namespace torvik
