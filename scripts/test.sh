#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, Torvik.dll and the
# Windows stand-in world for 64-bit and 32-bit Windows, and the installer packages from both;
# runs every test, the Windows builds' under Wine, then every fuzz target over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
for preset in win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
# The installer tests of this run make the packages from the two Windows builds.
ctest --preset asan -j "$(nproc)"
for preset in win64 win32; do
  # Each run has its own Wine prefix; the dialogs get a virtual display of their own.
  xvfb-run -a ctest --preset "$preset"
  # Each run makes its prefix afresh; the disk that this one holds is freed for the rest.
  tests/win32/wine.sh "$preset" "build/$preset/wine-prefix" remove
done
FUZZ_SECONDS=0 FUZZ_JOBS="$(nproc)" scripts/fuzz.sh
