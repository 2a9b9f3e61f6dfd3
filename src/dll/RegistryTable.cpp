/*
 * Holds the registration as one constant table of key, name and data, handed out as a view over
 * static storage, so the span stays valid while the library is loaded.
 */
#include "dll/RegistryTable.h"

namespace torvik::win32 {

namespace {

#define TORVIK_CLASS_KEY "CLSID\\" TORVIK_CLASS_ID_TEXT
#define TORVIK_VERSIONED_PROG_ID TORVIK_PROG_ID ".1"

// InprocServer32 has two rows because it carries two values; whoever works by key must drop the
// repeat.
constexpr RegistryValue kValues[] = {
    {kProgId, "", kProgId},
    {TORVIK_PROG_ID "\\CLSID", "", kClassIdText},
    {TORVIK_PROG_ID "\\CurVer", "", TORVIK_VERSIONED_PROG_ID},
    {TORVIK_VERSIONED_PROG_ID, "", kProgId},
    {TORVIK_VERSIONED_PROG_ID "\\CLSID", "", kClassIdText},
    {TORVIK_CLASS_KEY, "", kProgId},
    {TORVIK_CLASS_KEY "\\ProgID", "", TORVIK_VERSIONED_PROG_ID},
    {TORVIK_CLASS_KEY "\\VersionIndependentProgID", "", kProgId},
    {TORVIK_CLASS_KEY "\\InprocServer32", "", kLibraryPathMark},
    {TORVIK_CLASS_KEY "\\InprocServer32", "ThreadingModel", "Apartment"},
};

#undef TORVIK_CLASS_KEY
#undef TORVIK_VERSIONED_PROG_ID

}  // namespace

std::span<const RegistryValue> ClassRegistryValues() { return kValues; }

}  // namespace torvik::win32
