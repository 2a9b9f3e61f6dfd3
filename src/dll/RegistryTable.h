// What registering the class writes below the classes root (HKLM or HKCU "Software\Classes"),
// as plain data: registering writes these values, unregistering removes exactly these values
// and then each of these keys that is left empty.
#pragma once

#include <span>

namespace torvik::win32 {

// The class's id, in registry form; a macro so that the table's key names can hold it.
#define TORVIK_CLASS_ID_TEXT "{6D04E14E-F003-4B65-AD0B-F894D012711D}"
inline constexpr char kClassIdText[] = TORVIK_CLASS_ID_TEXT;
// The class's version-independent ProgID, by which the host creates the add-in.
#define TORVIK_PROG_ID "Torvik.OVDoors"
inline constexpr char kProgId[] = TORVIK_PROG_ID;

struct RegistryValue {
    const char* key;    // below the classes root
    const char* name;   // "" for the key's default value
    const char* data;   // kLibraryPathMark stands for the library's full path
};

inline constexpr char kLibraryPathMark[] = "[library]";

std::span<const RegistryValue> ClassRegistryValues();

}  // namespace torvik::win32
