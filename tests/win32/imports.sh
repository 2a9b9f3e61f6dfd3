#!/usr/bin/env bash
# Torvik.dll is the one file a user copies: it may import nothing but DLLs that every Windows
# system has (no compiler runtime, no other library beside it).
#   imports.sh OBJDUMP DLL
set -euo pipefail

system_dlls=(advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
             oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll)
imports=$("$1" -p "$2" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "FAILED: no imports read from $2" >&2; exit 1; }
status=0
for dll in $imports; do
  if [[ " ${system_dlls[*]} " != *" $dll "* ]]; then
    echo "FAILED: $2 imports $dll, which is not a system DLL" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "imports: only system DLLs:" $imports
exit $status
