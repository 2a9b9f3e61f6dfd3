#!/usr/bin/env bash
# The randomized import test at length: scripts/soak.sh [SEEDS [STEPS]] runs one case per seed
# from 1 to SEEDS (default 200), each with STEPS imports (default 30), with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target import_run_tests
TORVIK_SOURCE_DIR="$PWD" TORVIK_RANDOM_IMPORT_SEEDS="${1:-200}" TORVIK_RANDOM_IMPORT_STEPS="${2:-30}" \
  build/asan/tests/import_run/import_run_tests --gtest_filter='Seeds/RandomImport.*' --gtest_brief=1
