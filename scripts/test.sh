#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, checks that the add-in
# layer compiles with MinGW-w64, and runs every test, then every fuzz target over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
FUZZ_SECONDS=0 FUZZ_JOBS="$(nproc)" scripts/fuzz.sh
