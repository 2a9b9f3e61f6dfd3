#!/usr/bin/env bash
# Runs a Windows test program under 64-bit Wine in the test run's private prefix, on a virtual
# X display of its own. The prefix is made on first use (once, whoever comes first), with the
# debugger's crash dialog off so that a crash ends the program instead of waiting for a click.
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail

prefix=${1:?usage: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]}
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# With 32-bit Wine installed beside it, plain `wine` is the 32-bit loader.
export WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    "$WINELOADER" wineboot -i >/dev/null 2>&1
    "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    "$WINESERVER" -w
  fi
) 9>"$prefix.lock"

exec xvfb-run -a "$WINELOADER" "$@"
