#!/usr/bin/env bash
# Times the imports of a generated module of N objects with the command line on Linux (release
# preset) and under Wine (the win64 or win32 build), in one run: on each, a new package is
# linked, then imported three times: first, unchanged, and changed (a tenth of the objects
# changed, as many added and as many removed: --generated-changes 0.1). Under Wine, DOORS runs
# in a process of its own, as by default, and each process prints its private memory at the
# start and at its peak (--show-memory). Both keep the model file locked for the whole command
# (--exclusive-model) and print how long its SQLite took (--show-storage-time); with `per-save-locks` as the third argument a further first import under
# Wine takes the file's locks per save, as the default does, to show what they cost there.
# Prints each command's wall time and peak resident memory, and the memory lines.
#   scripts/wine-import-times.sh [N [win64|win32 [per-save-locks]]]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$0" "$@"; fi
n=${1:-100000} arch=${2:-win64} locks=${3:-}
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
  /usr/bin/time -f "$label: %e s, peak %M KiB" "$@" >"$work/$label.out" 2>"$work/$label.err" || {
    cat "$work/$label.err" >&2; return 1; }
  grep -E "^$label" "$work/$label.err"
  # Wine's runner puts standard error on standard output.
  cat "$work/$label.out" "$work/$label.err" | grep -E "^(memory|storage)" | sed "s/^/$label: /" || true
}
imports() {  # platform command...
  local platform=$1; shift
  "$@" create-package Model Gen >/dev/null
  "$@" --package Model/Gen link "$module" >/dev/null
  timed "$platform-first" "$@" --exclusive-model --show-storage-time --package Model/Gen --do "frmOptions cmdOK click" import
  timed "$platform-unchanged" "$@" --exclusive-model --show-storage-time --package Model/Gen import
  timed "$platform-changed" "$@" --exclusive-model --show-storage-time --generated-changes 0.1 --package Model/Gen import
}
wine=(tests/win32/wine.sh "$arch" "$prefix" run "$exe" --show-memory --generated-module "$n")
imports linux "$linux" --model "$work/linux.qdb" --appdata "$work/linux.appdata" --generated-module "$n"
imports "$arch" "${wine[@]}" --model "Z:$work/wine.qdb"
if [ "$locks" = per-save-locks ]; then
  rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/Brackwater
  "${wine[@]}" --model "Z:$work/locks.qdb" create-package Model Gen >/dev/null
  "${wine[@]}" --model "Z:$work/locks.qdb" --package Model/Gen link "$module" >/dev/null
  timed "$arch-first-per-save-locks" "${wine[@]}" --model "Z:$work/locks.qdb" --show-storage-time --package Model/Gen \
    --do "frmOptions cmdOK click" import
fi
