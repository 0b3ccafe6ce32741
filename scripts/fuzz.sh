#!/usr/bin/env bash
# Mutation fuzzing of every file format the program reads, under
# AddressSanitizer and UndefinedBehaviorSanitizer. Builds the fuzz driver in
# the sanitizer build (BUILD_DIR, default build-sanitize, configured with
# TAMSEL_FUZZ), builds the sample course there for seeds, runs each target
# for INPUTS inputs (default 3000) or MAX_SECONDS (default 60) and prints a
# table of inputs, crashes, sanitizer reports and hangs. Findings (the input
# and the worker's output) go to $BUILD_DIR/fuzz-findings/<target>/.
# Not part of ./test.sh.
# With COVERAGE=1 (the default) the same inputs run again in a coverage build
# (COVERAGE_DIR, default build-coverage: gcov counts, no sanitizers), once the
# seeds alone and once all of them, and the table adds the line and branch
# coverage of the sources each target reads through: seeds -> all inputs.
# The lines whose branches all the inputs left partly untaken are listed in
# $COVERAGE_DIR/fuzz-untaken/<target>.txt.
#   ./scripts/fuzz.sh                 every target
#   ./scripts/fuzz.sh wav-header      the targets named
# SEED (default 1) picks the inputs; the same SEED gives the same inputs.
# JOBS (default 1) targets run at once, each with its own coverage counts.
# The exit status is 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build-sanitize}")
export BUILD_DIR
INPUTS=${INPUTS:-3000}
MAX_SECONDS=${MAX_SECONDS:-60}
TIMEOUT_MS=${TIMEOUT_MS:-5000}
SEED=${SEED:-1}
JOBS=${JOBS:-1}
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^TAMSEL_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  echo "$BUILD_DIR was configured without the sanitizers; choose another BUILD_DIR" >&2
  exit 2
fi
./scripts/install-deps.sh
export CMAKE_EXTRA_ARGS="-DTAMSEL_SANITIZE=ON -DTAMSEL_FUZZ=ON ${CMAKE_EXTRA_ARGS:-}"
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^TAMSEL_FUZZ:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -DTAMSEL_FUZZ=ON >/dev/null
fi
# BUILD=0 runs what was built last (while another build goes on in the folder).
BUILD=${BUILD:-1}
[ "$BUILD" = 1 ] && ./scripts/build.sh --target tamsel-fuzz tamsel-sample
COVERAGE=${COVERAGE:-1}
COVERAGE_DIR=$(realpath -m "${COVERAGE_DIR:-build-coverage}")
if [ "$COVERAGE" = 1 ] && [ "$BUILD" = 1 ]; then
  BUILD_DIR=$COVERAGE_DIR CMAKE_EXTRA_ARGS="-DTAMSEL_COVERAGE=ON -DTAMSEL_FUZZ=ON" \
    ./scripts/build.sh --target tamsel-fuzz
fi

# Everything a run writes stays in a folder of its own, in memory where it
# can (the program's atomic saves sync every file they write).
if [ -d /dev/shm ] && [ -w /dev/shm ]; then WORK=$(mktemp -d -p /dev/shm); else WORK=$(mktemp -d); fi
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen
export TAMSEL_LOG_FILE=""
export TAMSEL_REGISTRY_DIR="$WORK/registry"
export TAMSEL_APPDATA_DIR="$WORK/appdata"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache"
export TMPDIR="$WORK"
# A sanitizer finding ends the worker (the driver counts it and goes on);
# an allocation past 1 GB is a finding too: work is bounded by the file.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:allocator_may_return_null=0:max_allocation_size_mb=1024:hard_rss_limit_mb=3072:exitcode=77"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=77"

SAMPLE="$BUILD_DIR/sample"
"$BUILD_DIR/bin/tamsel-sample" "$SAMPLE" >"$WORK/sample.log" 2>&1 || {
  cat "$WORK/sample.log" >&2
  exit 2
}

FINDINGS="$BUILD_DIR/fuzz-findings"
mkdir -p "$FINDINGS"
if [ $# -gt 0 ]; then
  TARGETS=("$@")
else
  mapfile -t TARGETS < <("$BUILD_DIR/bin/tamsel-fuzz" --list | cut -f1)
fi

# The coverage of a target's sources after running the inputs given:
# "<lines %> <branches %>". Each target's counts go to a folder of its own
# (GCOV_PREFIX), so targets can run at once.
coverage() {
  local target=$1 sources=$2 counts=$3 untaken=$4
  shift 4
  rm -rf "$counts"
  GCOV_PREFIX=$counts GCOV_PREFIX_STRIP=$(tr -cd / <<<"$COVERAGE_DIR" | wc -c) \
    "$COVERAGE_DIR/bin/tamsel-fuzz" --target "$target" --seeds "$SAMPLE" --out "$WORK/coverage-$target" \
    --seed "$SEED" --timeout-ms "$TIMEOUT_MS" --max-seconds "$((MAX_SECONDS * 4))" "$@" >/dev/null 2>&1 || true
  # shellcheck disable=SC2086
  FUZZ_COUNTS_DIR=$counts FUZZ_UNTAKEN=$untaken ./scripts/fuzz-coverage.py "$COVERAGE_DIR" $sources
}

# One target: its row of the table in $WORK/row-<target>.
run_target() {
  local target=$1 line row name inputs crashes reports hangs seconds
  line=$("$BUILD_DIR/bin/tamsel-fuzz" --target "$target" --seeds "$SAMPLE" --out "$FINDINGS" \
    --inputs "$INPUTS" --seed "$SEED" --timeout-ms "$TIMEOUT_MS" --max-seconds "$MAX_SECONDS" |
    grep '^RESULT ' || true)
  if [ -z "$line" ]; then
    printf '%-22s %7s %7s %7s %5s %7s\n' "$target" "-" "-" "-" "-" "failed" >"$WORK/row-$target"
    return
  fi
  read -r _ name inputs crashes reports hangs seconds <<<"$line"
  row=$(printf '%-22s %7s %7s %7s %5s %7s' "$name" "$inputs" "$crashes" "$reports" "$hangs" "$seconds")
  if [ "$COVERAGE" = 1 ]; then
    local sources seed_lines seed_branches all_lines all_branches gain
    sources=$("$COVERAGE_DIR/bin/tamsel-fuzz" --list | awk -F'\t' -v t="$target" '$1 == t { print $3 }')
    read -r seed_lines seed_branches <<<"$(coverage "$target" "$sources" "$WORK/counts-$target" "" \
      --inputs "$inputs" --seeds-only)"
    # The inputs the sanitizer run reached, so both runs see the same ones.
    mkdir -p "$COVERAGE_DIR/fuzz-untaken"
    rm -f "$COVERAGE_DIR/fuzz-untaken/$target.txt"
    read -r all_lines all_branches <<<"$(coverage "$target" "$sources" "$WORK/counts-$target" \
      "$COVERAGE_DIR/fuzz-untaken/$target.txt" --inputs "$inputs")"
    gain=$(awk -v a="$all_branches" -v b="$seed_branches" 'BEGIN { printf "%+.1f", a - b }')
    row+=$(printf ' %6s (%6s) %8s (%6s) %6s' "$all_lines" "$seed_lines" "$all_branches" "$seed_branches" "$gain")
  fi
  echo "$row" >"$WORK/row-$target"
}

header=$(printf '%-22s %7s %7s %7s %5s %7s' target inputs crashes reports hangs seconds)
[ "$COVERAGE" = 1 ] && header+=$(printf ' %15s %17s %6s' "lines % (seeds)" "branches % (seeds)" "gain")
for target in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_target "$target" &
done
wait

found=0
echo "$header"
for target in "${TARGETS[@]}"; do
  row=$(cat "$WORK/row-$target" 2>/dev/null || printf '%-22s %7s' "$target" "failed")
  echo "$row"
  read -r _ _ crashes reports hangs seconds _ <<<"$row"
  if [ "${seconds:-failed}" = failed ] || [ "$crashes" != 0 ] || [ "$reports" != 0 ] || [ "$hangs" != 0 ]; then found=1; fi
done
[ "$found" = 0 ] || echo "findings: $FINDINGS" >&2
exit "$found"
