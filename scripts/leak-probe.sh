#!/usr/bin/env bash
# The leak checker with scripts/lsan.supp, on tests/sanitizer/leakprobe.cpp
# built with the sanitizers: a run that plays a sound through the media
# stack and gives the speech engine a grammar reports nothing (the blocks the
# libraries keep are suppressed), and a run that also keeps a string GLib
# made for it and one the speech engine made for it, never freed, reports
# those two strings, and nothing else.
#   scripts/leak-probe.sh build-sanitize/bin/leak_probe
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
probe=$1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=40}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

if ! "$probe" >"$out" 2>&1; then
  echo "FAIL: the media stack's own blocks were reported (or the probe failed):"
  cat "$out"
  exit 1
fi
if "$probe" --plant >"$out" 2>&1; then
  echo "FAIL: the planted strings went unreported:"
  cat "$out"
  exit 1
fi
reports=$(grep -c '^Direct leak\|^Indirect leak' "$out")
if ! grep -q 'in g_strdup' "$out" || ! grep -q 'in .*plantGLibString' "$out" ||
  ! grep -q 'in ps_lookup_word' "$out" || [ "$reports" -ne 2 ]; then
  echo "FAIL: expected two reports, of the planted strings; got $reports:"
  cat "$out"
  exit 1
fi
echo "the libraries' own blocks passed; the two planted strings were reported"
