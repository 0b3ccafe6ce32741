#!/usr/bin/env bash
# Runs every test binary whole, its tests in shuffled order, once per seed
# (SEEDS, default "1 2 3"): ctest starts each test in a process of its own,
# so only this run shows a test that depends on what an earlier one left.
#   ./scripts/shuffle-tests.sh            (after ./scripts/build.sh)
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build}")
SEEDS=${SEEDS:-1 2 3}
export QT_QPA_PLATFORM=offscreen TAMSEL_LOG_FILE=""
status=0
for bin in "$BUILD_DIR"/tests/test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  for seed in $SEEDS; do
    log=$(mktemp)
    if "$bin" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
      echo "ok    $(basename "$bin") seed $seed ($(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran. ([0-9]* ms total)' "$log"))"
    else
      echo "FAIL  $(basename "$bin") seed $seed"
      grep -E '^\[  FAILED  \]|Failure|error' "$log" | head -20
      status=1
    fi
    rm -f "$log"
  done
done
exit $status
