#!/usr/bin/env bash
# Writes the pages of docs/ that are generated from the code: docs/forms.md, the dialogs and
# their controls as quenrow-sim lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --target quenrow-sim
build/asan/tools/quenrow-sim/quenrow-sim forms --markdown > docs/forms.md
