#!/bin/sh
# Compiles the help project in FOLDER (FOLDER/OVDOORS.hhp -> FOLDER/OVDOORS.chm) with chmcmd.
# chmcmd writes the topic of each context number into the help file's map with the project
# folder's absolute path in front of it ("/build/.../quenrow.htm"), which no help viewer finds in
# the file. So it runs in a private mount namespace whose root is the project folder, with the
# system's program folders mounted into it: the topics then come out as "/quenrow.htm".
set -eu
folder=$(cd "$1" && pwd)
chmcmd=$(readlink -f "$(command -v chmcmd)")
systemdirs=""
for d in usr lib lib64 lib32; do
  if [ -d "/$d" ]; then systemdirs="$systemdirs $d"; mkdir -p "$folder/$d"; fi
done
status=0
unshare --mount --map-root-user sh -c '
  folder=$1; chmcmd=$2; shift 2
  for d in "$@"; do mount --rbind "/$d" "$folder/$d"; done
  exec chroot "$folder" "$chmcmd" --no-html-scan /OVDOORS.hhp' sh "$folder" "$chmcmd" $systemdirs >"$folder/chmcmd.log" 2>&1 || status=$?
for d in $systemdirs; do rmdir "$folder/$d"; done
if [ $status -ne 0 ] || [ ! -s "$folder/OVDOORS.chm" ] || grep -qi 'error' "$folder/chmcmd.log"; then
  cat "$folder/chmcmd.log" >&2
  echo "chmcmd failed to compile $folder/OVDOORS.hhp" >&2
  exit 1
fi
