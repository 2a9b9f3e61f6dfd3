// Removes the characters that XML forbids from an export file.
#pragma once

#include <string>

namespace torvik {

// Writes a cleaned copy of the file to TempFolder() + "velldoors.tmp", replacing the copy of
// any earlier call, and returns its path. The copy is the file without its bytes below 0x20
// other than tab, line feed and carriage return, and without the UTF-8 encodings of U+FFFE,
// U+FFFF and the surrogates; every other byte (0x7F and all other bytes from 0x80 up) stays,
// in order. An empty file gives an empty copy. The source is left unchanged; a source
// that cannot be read or a copy that cannot be written throws torvik::Error.
std::string RepairExportFile(const std::string& path);

}  // namespace torvik
