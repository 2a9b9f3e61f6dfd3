#!/usr/bin/env bash
# Wine for the Windows build's tests: one private prefix per build tree and test run.
#   wine.sh ARCH PREFIX make          a fresh prefix, its server kept running for the run
#   wine.sh ARCH PREFIX run PROGRAM [ARGUMENTS...]
#   wine.sh ARCH PREFIX stop          ends the prefix's server
#   wine.sh ARCH PREFIX remove        ends the prefix's server and removes the prefix
# ARCH is win64 or win32. With 32-bit Wine installed, plain `wine` is the 32-bit loader: the
# 64-bit loader is named explicitly.
set -euo pipefail

arch=$1 prefix=$2 mode=$3
shift 3

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No prompts for the .NET and HTML engines, which the tests do not use; a test may add its own.
export WINEDLLOVERRIDES="mscoree,mshtml=${TORVIK_WINEDLLOVERRIDES:+;$TORVIK_WINEDLLOVERRIDES}"
case $arch in
  win64) export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 ;;
  win32) export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine ;;
  *) echo "wine.sh: unknown architecture $arch" >&2; exit 2 ;;
esac

case $mode in
  make)
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # The server stays for the whole run, which saves its start-up in every test; it must be
    # the first, as a second one for the prefix refuses to start.
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    "$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1
    # Windows live on Wine's own virtual desktop: without a window manager on the X display,
    # Wine would wait for each closing window to be unmapped, seconds per dialog.
    "$WINELOADER" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$WINELOADER" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    # A crashing program ends with its status instead of waiting in the debugger's dialog.
    "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # The desktop that wineboot started knows nothing of these settings: a fresh server starts
    # the next one with them.
    /usr/lib/wine/wineserver -k
    /usr/lib/wine/wineserver -w
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    ;;
  run)
    # Wine starts helper processes (the desktop, the RPC service) that outlive the program:
    # they must not hold the caller's output open, or the caller would wait for them.
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    status=0
    "$WINELOADER" "$@" </dev/null >"$log" 2>&1 || status=$?
    cat "$log"
    exit "$status"
    ;;
  stop | remove)
    # Returns once the server has gone, so that the prefix can be removed.
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    [ "$mode" = stop ] || rm -rf "$prefix"
    ;;
  *) echo "wine.sh: unknown mode $mode" >&2; exit 2 ;;
esac
