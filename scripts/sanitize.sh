#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into a build
# folder of its own (BUILD_DIR, default build-sanitize) and runs the tests
# there; any argument goes to ctest (for example -R test_core).
#   ./scripts/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build-sanitize}")
export BUILD_DIR
export CMAKE_EXTRA_ARGS="-DTAMSEL_SANITIZE=ON ${CMAKE_EXTRA_ARGS:-}"
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^TAMSEL_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  echo "$BUILD_DIR was configured without the sanitizers; choose another BUILD_DIR" >&2
  exit 2
fi
# Memory errors, undefined behaviour and leaks fail a test. The speech
# engine and the media stack keep blocks of their own for the life of the
# process: scripts/lsan.supp names the library frames that allocate them, and
# nothing of ours. Qt is built without frame pointers, so allocations are
# unwound in full: a leak's stack reaches the frame that made it. A window a
# test never deleted fails the test binary too (the leak checker does not
# see it: Qt keeps pointers to every widget past the application's end).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=40}
export TAMSEL_TEST_LEFT_WINDOWS=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
if [ $# -gt 0 ]; then CTEST_ARGS="$*"; export CTEST_ARGS; fi
exec ./test.sh
