#!/usr/bin/env bash
# Runs a Windows test program under Wine: in a private prefix (made on first use), on a virtual
# X display, with Wine's virtual desktop, so that windows show and close without waiting for a
# window manager. GUI programs sharing a prefix must run one at a time.
#   run-under-wine.sh PREFIX BITS PROGRAM [ARGUMENTS...]     BITS: 64 or 32
set -euo pipefail
prefix=$1 bits=$2
shift 2
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$bits" = 64 ]; then
  export WINELOADER=/usr/lib/wine/wine64
  wine=(/usr/lib/wine/wine64)
else
  export WINEARCH=win32
  wine=(wine)
fi
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  "${wine[@]}" wineboot -i >/dev/null 2>&1
  "${wine[@]}" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  "${wine[@]}" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  # No crash dialog: a failing program ends with its status.
  "${wine[@]}" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
fi
exec xvfb-run -a "${wine[@]}" "$@"
