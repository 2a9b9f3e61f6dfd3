#!/usr/bin/env bash
# Runs one scenario with the Linux quenrow-sim and with quenrow-sim.exe under Wine, the library
# registered in the prefix by regsvr32, and compares what both print, line for line. Windows
# differs in what it names itself: GUIDs are new in every model, the library's folder is where
# it lies, DOORS's export files are in the temporary folder of each, a pop-up menu opens at the
# real pointer, and a suspect mark holds the real clock's date and time there (the virtual
# clock's on Linux); those are masked. The
# headless desktop's records of window-manager calls have no counterpart on Windows and are left
# out; nothing else is.
#   compare-with-linux.sh SCENARIO LINUX_SIM WINDOWS_SIM LIBRARY WINE_SH ARCH PREFIX WORK [OPTION...]
# WINE_SH ARCH PREFIX: the Wine runner of the Windows tests, the architecture and the prefix;
# each OPTION goes before every Windows command's own (--doors-in-process).
set -euo pipefail
scenario=$1 linux_sim=$2 windows_sim=$3 library=$4 wine_sh=$5 arch=$6 prefix=$7 work=$8
windows_options=("${@:9}")
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
wine=("$wine_sh" "$arch" "$prefix" run)

if [ ! -x "$linux_sim" ]; then
  echo "SKIPPED: the Linux quenrow-sim is not built ($linux_sim): run the asan build first"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
# Each scenario starts with no links: the library keeps them in the prefix user's roaming folder.
rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/Brackwater
"${wine[@]}" regsvr32 /s "$library"

mask() {
  sed -E 's/\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}/{GUID}/g; s/text="?[^ ]*Torvik\.dll#101"?/text=<library>#101/
          s/^(doors-export .* file=)"?.*[\\/]([^\\/"]+)"?$/\1<temp>\/\2/
          s/^(popup .* )x=-?[0-9]+ y=-?[0-9]+$/\1x=<x> y=<y>/
          s/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  ([^ ]+ changed in DOORS:)/<date>  \1/g'
}

while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; esac
  # $sources in a line names the source tree, as each program reaches it; $scratch starts the
  # name of a file of that program's own.
  sources=$source_tree scratch=$work/linux; eval "set -- $line"
  { echo "\$ $line"; "$linux_sim" --model "$work/linux.qdb" --appdata "$work/linux.appdata" "$@" 2>&1 || echo "exit $?"; } \
    >>"$work/linux.out"
  sources=Z:$source_tree scratch=Z:$work/windows; eval "set -- $line"
  { echo "\$ $line"; "${wine[@]}" "$windows_sim" --model "Z:$work/windows.qdb" "${windows_options[@]}" "$@" 2>&1 || echo "exit $?"; } \
    >>"$work/windows.out"
done <"$scenario"

# The headless desktop also records the add-in's calls of the window manager (foreground window,
# minimising, the pointer); on Windows those are the system's own and print nothing.
grep -Ev '^(foreground|minimize|pointer) ' "$work/linux.out" | mask >"$work/linux.masked"
mask <"$work/windows.out" | grep -v '^X connection to ' >"$work/windows.masked"
diff -u "$work/linux.masked" "$work/windows.masked"
echo "same output on Linux and Windows: $(grep -c '^\$' "$work/linux.masked") commands"
