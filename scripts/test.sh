#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then builds the Windows library and runs its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
# The Windows library and its tests under Wine, on a virtual X display.
cmake --preset win64 >/dev/null
cmake --build --preset win64
xvfb-run -a ctest --preset win64
