/*
 * Holds the class's registration as one constant table of key, value name and data, and hands it
 * out as a view of static storage, so a caller can keep the span.
 */
#include "platform/win32/server/RegistryTable.h"

namespace torvik::win32 {

namespace {

// A macro, because the rows append subkeys by joining adjacent string literals.
#define TORVIK_CLASS_KEY "CLSID\\" TORVIK_CLASS_ID_TEXT

constexpr RegistryValue kValues[] = {
    {"Torvik.OVDoors", "", "Torvik.OVDoors"},
    {"Torvik.OVDoors\\CLSID", "", kClassIdText},
    {"Torvik.OVDoors\\CurVer", "", "Torvik.OVDoors.1"},
    {"Torvik.OVDoors.1", "", "Torvik.OVDoors"},
    {"Torvik.OVDoors.1\\CLSID", "", kClassIdText},
    {TORVIK_CLASS_KEY, "", "Torvik.OVDoors"},
    {TORVIK_CLASS_KEY "\\ProgID", "", "Torvik.OVDoors.1"},
    {TORVIK_CLASS_KEY "\\VersionIndependentProgID", "", "Torvik.OVDoors"},
    {TORVIK_CLASS_KEY "\\InprocServer32", "", kLibraryPathMark},
    {TORVIK_CLASS_KEY "\\InprocServer32", "ThreadingModel", "Apartment"},
};

#undef TORVIK_CLASS_KEY

}  // namespace

std::span<const RegistryValue> ClassRegistryValues() { return kValues; }

}  // namespace torvik::win32
