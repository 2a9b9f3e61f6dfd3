#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then builds the Windows library and stand-in world with MinGW-w64 and runs their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
# The Windows build: the library and the Windows stand-in world, tested under Wine.
cmake --preset win64 >/dev/null
cmake --build --preset win64
ctest --preset win64
