#!/usr/bin/env bash
# Fails when docs/screenshots no longer shows what the gallery shows: it runs the gallery into a
# folder of its own and compares each picture with the PNG of that name, pixel for pixel (a few
# pixels may differ, for a caret caught in another phase of its blinking), and the set of
# pictures with the set in docs/screenshots.
#   check-current.sh WINE_SH ARCH PREFIX GALLERY SOURCE_DIR WORK
set -euo pipefail
wine_sh=$1 arch=$2 prefix=$3 gallery=$4 source_dir=$5 work=$6
tolerated_pixels=40
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }

rm -rf "$work" && mkdir -p "$work"
"$wine_sh" "$arch" "$prefix" run "$gallery" "$(windows_path "$work")" \
  "$(windows_path "$source_dir/sim/doors/demo-world.json")"
stale=()
for bmp in "$work"/*.bmp; do
  name=$(basename "${bmp%.bmp}").png
  stored=$source_dir/docs/screenshots/$name
  if [ ! -f "$stored" ]; then
    stale+=("$name: not in docs/screenshots")
    continue
  fi
  # compare prints the number of differing pixels; pictures of other sizes are an error.
  differing=$(compare -metric AE "$bmp" "$stored" null: 2>&1) || true
  if ! [[ $differing =~ ^[0-9]+$ ]] || [ "$differing" -gt "$tolerated_pixels" ]; then
    stale+=("$name: differs ($differing)")
  fi
done
for stored in "$source_dir"/docs/screenshots/*.png; do
  name=$(basename "${stored%.png}")
  [ -f "$work/$name.bmp" ] || stale+=("$name.png: the gallery no longer makes it")
done
if [ ${#stale[@]} -gt 0 ]; then
  printf '%s\n' "${stale[@]}"
  echo "docs/screenshots is stale: run scripts/screenshots.sh and check docs/screenshots/README.md"
  exit 1
fi
echo "docs/screenshots shows what the gallery shows: $(ls "$work"/*.bmp | wc -l) pictures"
