#!/usr/bin/env bash
# Replays the XML that the add-in reads from outside (the seed corpora of the fuzz targets that
# read it, and every XML file of tests/repro) through the readers of both platforms, libxml2 on
# Linux and MSXML under Wine, and compares the outcomes file by file: the same content read, or
# the same error number.
#   replay-with-linux.sh LINUX_REPLAY WINDOWS_REPLAY WINE_SH ARCH PREFIX WORK
set -euo pipefail
linux_replay=$1 windows_replay=$2 wine_sh=$3 arch=$4 prefix=$5 work=$6
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -x "$linux_replay" ]; then
  echo "SKIPPED: the Linux xml-replay is not built ($linux_replay): run the asan build first"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
cd "$source_tree"
kinds=(export snapshot linkfile)
declare -A files=(
  [export]="tests/fuzz/corpus/fuzz_export/* tests/repro/export-*.xml"
  [snapshot]="tests/fuzz/corpus/fuzz_snapshot/*"
  [linkfile]="tests/fuzz/corpus/fuzz_link_file/* tests/repro/linkfile-*.xml"
)
for kind in "${kinds[@]}"; do
  # shellcheck disable=SC2086
  set -- ${files[$kind]}
  "$linux_replay" "$kind" "$@" >>"$work/linux.out"
  windows_paths=()
  for file in "$@"; do windows_paths+=("Z:$source_tree/$file"); done
  "$wine_sh" "$arch" "$prefix" run "$windows_replay" "$kind" "${windows_paths[@]}" | tr -d '\r' >>"$work/windows.out"
done
diff -u "$work/linux.out" "$work/windows.out"
echo "same outcome on Linux and Windows: $(grep -c '^[a-z]* [^ ]*: ' "$work/linux.out") files"
