#!/usr/bin/env bash
# Pictures every dialog in each of its states as the Windows build shows it under Wine, into
# docs/screenshots (PNG, one file per state; docs/screenshots/README.md says what each shows).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$0" "$@"; fi
scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target forms-gallery
prefix=$PWD/build/win64/screenshots-prefix
shots=$(mktemp -d)
trap 'tests/win32/wine.sh win64 "$prefix" stop; rm -rf "$shots"' EXIT
tests/win32/wine.sh win64 "$prefix" make
tests/win32/wine.sh win64 "$prefix" run build/win64/tests/win32/screenshots/forms-gallery.exe "Z:${shots//\//\\}" \
  "Z:${PWD//\//\\}\\sim\\doors\\demo-world.json"
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
for bmp in "$shots"/*.bmp; do
  convert "$bmp" -strip "docs/screenshots/$(basename "${bmp%.bmp}").png"
done
echo "docs/screenshots: $(ls "$shots"/*.bmp | wc -l) pictures"
