#!/usr/bin/env bash
# Builds the command line and runs the demonstration on a fresh copy of the demonstration world.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quenrow-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/tools/quenrow-sim/quenrow-sim --model "$work/demo.qmodel" --appdata "$work/appdata" \
  --doors sim/doors/demo-world.json demo "$@"
