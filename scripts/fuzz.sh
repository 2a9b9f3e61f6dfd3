#!/usr/bin/env bash
# Builds every libFuzzer target (preset `fuzz`: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for FUZZ_SECONDS seconds (default 60) over its seed
# corpus (tests/fuzz/corpus/<target>) with the dictionary of its format (tests/fuzz/dict). Fails on any crash, leak, time-out or memory blow-up; the input
# that caused it is kept in build/fuzz/runs/<target>/.
#   FUZZ_SECONDS=0   runs every seed, and every file of tests/repro that the target
#                    reads, once instead, and fuzzes nothing: the regression check of the test
#                    command, which a new finding elsewhere cannot make fail
#   FUZZ_JOBS=N      runs N targets at once (default 1)
#   FUZZ_TARGETS="fuzz_export fuzz_snapshot"   a subset
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
read -r -a targets <<<"${FUZZ_TARGETS:-$(cd tests/fuzz/corpus && echo *)}"
bin=build/fuzz/tests/fuzz
runs=build/fuzz/runs

# Limits: one input may take 10 s and the process 2 GB; a larger single allocation is a finding.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)

dictionary_of() {
  case $1 in
    fuzz_export | fuzz_snapshot | fuzz_link_file) echo tests/fuzz/dict/xml.dict ;;
    fuzz_options_text | fuzz_mapping_line | fuzz_template) echo tests/fuzz/dict/mapping.dict ;;
    fuzz_world_file) echo tests/fuzz/dict/json.dict ;;
    fuzz_action_script) echo tests/fuzz/dict/script.dict ;;
    fuzz_link_answer) echo tests/fuzz/dict/links.dict ;;
  esac
}

# The inputs that once made a reader fail, named after what reads them.
repro_inputs() {
  case $1 in
    fuzz_export) ls tests/repro/export-* ;;
    fuzz_link_file) ls tests/repro/linkfile-* ;;
    fuzz_options_text) ls tests/repro/options-* ;;
    fuzz_world_file) ls tests/repro/world-* ;;
  esac
}

run_target() {
  local target=$1 work=$runs/$1
  mkdir -p "$work/corpus" "$work/artifacts"
  if [ "$seconds" -eq 0 ]; then
    local inputs
    mapfile -t inputs < <(find "tests/fuzz/corpus/$target" -type f; repro_inputs "$target")
    "$bin/$target" "${limits[@]}" "${inputs[@]}" >"$work/log" 2>&1
  else
    # New inputs go to the first folder, outside the repository; the seeds stay as they are.
    "$bin/$target" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -dict="$(dictionary_of "$target")" -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "tests/fuzz/corpus/$target" >"$work/log" 2>&1
  fi
}

failed=()
pids=()
names=()
finish_one() {
  local status=0
  wait "${pids[0]}" || status=$?
  local target=${names[0]}
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$target/log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ok${executions:+, $executions executions}"
  else
    echo "$target: FAILED (exit $status), see $runs/$target/log" >&2
    grep -m 3 -E 'ERROR|broken rule|Test unit written' "$runs/$target/log" >&2 || true
    failed+=("$target")
  fi
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
}

for target in "${targets[@]}"; do
  [ "${#pids[@]}" -ge "$jobs" ] && finish_one
  run_target "$target" &
  pids+=($!)
  names+=("$target")
done
while [ "${#pids[@]}" -gt 0 ]; do finish_one; done

[ "${#failed[@]}" -eq 0 ] || { echo "fuzz targets failed: ${failed[*]}" >&2; exit 1; }
