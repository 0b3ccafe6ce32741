#!/usr/bin/env bash
# Mutation fuzzing of every file format the program reads, under
# AddressSanitizer and UndefinedBehaviorSanitizer. Builds the fuzz driver in
# the sanitizer build (BUILD_DIR, default build-sanitize, configured with
# TAMSEL_FUZZ), builds the sample course there for seeds, runs each target
# for INPUTS inputs (default 3000) or MAX_SECONDS (default 60) and prints a
# table of inputs, crashes, sanitizer reports and hangs. Findings (the input
# and the worker's output) go to $BUILD_DIR/fuzz-findings/<target>/.
# Not part of ./test.sh.
#   ./scripts/fuzz.sh                 every target
#   ./scripts/fuzz.sh wav-header      the targets named
# SEED (default 1) picks the inputs; the same SEED gives the same inputs.
# The exit status is 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build-sanitize}")
export BUILD_DIR
INPUTS=${INPUTS:-3000}
MAX_SECONDS=${MAX_SECONDS:-60}
TIMEOUT_MS=${TIMEOUT_MS:-5000}
SEED=${SEED:-1}
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^TAMSEL_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  echo "$BUILD_DIR was configured without the sanitizers; choose another BUILD_DIR" >&2
  exit 2
fi
./scripts/install-deps.sh
export CMAKE_EXTRA_ARGS="-DTAMSEL_SANITIZE=ON -DTAMSEL_FUZZ=ON ${CMAKE_EXTRA_ARGS:-}"
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^TAMSEL_FUZZ:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -DTAMSEL_FUZZ=ON >/dev/null
fi
./scripts/build.sh --target tamsel-fuzz tamsel-sample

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

found=0
rows=()
for target in "${TARGETS[@]}"; do
  line=$("$BUILD_DIR/bin/tamsel-fuzz" --target "$target" --seeds "$SAMPLE" --out "$FINDINGS" \
    --inputs "$INPUTS" --seed "$SEED" --timeout-ms "$TIMEOUT_MS" --max-seconds "$MAX_SECONDS" |
    grep '^RESULT ' || true)
  if [ -z "$line" ]; then
    rows+=("$(printf '%-20s %8s %8s %8s %8s %8s' "$target" "-" "-" "-" "-" "failed")")
    found=1
    continue
  fi
  read -r _ name inputs crashes reports hangs seconds <<<"$line"
  rows+=("$(printf '%-20s %8s %8s %8s %8s %8s' "$name" "$inputs" "$crashes" "$reports" "$hangs" "$seconds")")
  if [ "$crashes" != 0 ] || [ "$reports" != 0 ] || [ "$hangs" != 0 ]; then found=1; fi
done

printf '%-20s %8s %8s %8s %8s %8s\n' target inputs crashes reports hangs seconds
printf '%s\n' "${rows[@]}"
[ "$found" = 0 ] || echo "findings: $FINDINGS" >&2
exit "$found"
