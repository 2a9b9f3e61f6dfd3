#!/usr/bin/env bash
# Times the import of a generated module of N objects with the command line on Linux (release
# preset) and under Wine (the win64 or win32 build), in one run: Linux's first and unchanged
# imports, then the unchanged re-import under Wine of a copy of Linux's model, linked afresh
# there (a first import under Wine is the stand-in host's per-save transactions). Prints each
# command's wall time and peak resident memory.
#   scripts/wine-import-times.sh [N [win64|win32]]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$0" "$@"; fi
n=${1:-100000} arch=${2:-win64}
work=$(mktemp -d) prefix=$PWD/build/$arch/timing-prefix
trap 'tests/win32/wine.sh "$arch" "$prefix" remove; rm -rf "$work"' EXIT
linux=build/release/tools/quenrow-sim/quenrow-sim
exe=$PWD/build/$arch/tools/quenrow-sim/quenrow-sim.exe
module="/Benchmark/Requirements/Generated Requirements"
tests/win32/wine.sh "$arch" "$prefix" make >/dev/null
tests/win32/wine.sh "$arch" "$prefix" run regsvr32 /s "$PWD/build/$arch/src/dll/Torvik.dll"
rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/Brackwater
timed() {  # label command...
  local label=$1; shift
  /usr/bin/time -f "$label: %e s, peak %M KiB" "$@" >"$work/$label.out"
}
on_linux=("$linux" --model "$work/linux.qdb" --appdata "$work/linux.appdata" --generated-module "$n")
on_wine=(tests/win32/wine.sh "$arch" "$prefix" run "$exe" --model "Z:$work/wine.qdb" --generated-module "$n")
"${on_linux[@]}" create-package Model Gen >/dev/null
"${on_linux[@]}" --package Model/Gen link "$module" >/dev/null
timed linux-first "${on_linux[@]}" --package Model/Gen --do "frmOptions cmdOK click" import
cp "$work/linux.qdb" "$work/wine.qdb"
timed linux-unchanged "${on_linux[@]}" --package Model/Gen import
"${on_wine[@]}" --package Model/Gen link "$module" >/dev/null
timed "$arch-unchanged-after-link" "${on_wine[@]}" --package Model/Gen --do "frmOptions cmdOK click" import
timed "$arch-unchanged" "${on_wine[@]}" --package Model/Gen import
