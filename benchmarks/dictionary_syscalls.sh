#!/usr/bin/env bash
# System calls per dictionary lookup: runs the lookups of
# bench_dictionary_lookup's syscall benchmark under strace and counts, by
# name, the calls made between its two markers, divided by the lookups; then
# the same for an entry shown by the window (bench_dictionary_shown, the
# sample course's dictionary, its first round of 100 entries).
# Usage: benchmarks/dictionary_syscalls.sh [build folder]
set -euo pipefail
BUILD=${1:-$(dirname "$0")/../build}
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
for arg in 0 1; do
  out=$(QT_QPA_PLATFORM=offscreen strace -f -qq -o "$trace" "$BUILD/bin/bench_dictionary_lookup" \
    --benchmark_filter="BM_DictionaryLookupSyscalls/$arg/" 2>/dev/null)
  lookups=$(echo "$out" | sed -n 's/.*lookups=\([0-9]*\).*/\1/p' | head -1)
  echo "dictionary $([ "$arg" = 0 ] && echo sample || echo generated), $lookups lookups with Temp.htm written:"
  awk -v n="$lookups" '
    /tamsel-bench-lookups-begin/ { on = 1; next }
    /tamsel-bench-lookups-end/ { on = 0; next }
    on && !/resumed>/ { sub(/^[0-9]+ +/, ""); name = $0; sub(/\(.*/, "", name); count[name]++; total++ }
    END {
      for (c in count) printf "  %-12s %8d  %6.2f per lookup\n", c, count[c], count[c] / n
      printf "  %-12s %8d  %6.2f per lookup\n", "all", total, total / n
    }' "$trace"
done
out=$(strace -f -qq -o "$trace" "$BUILD/bin/bench_dictionary_shown" \
  --benchmark_filter="BM_DictionaryEntryShown/sample0_generated1:0/" 2>/dev/null)
echo "window, sample dictionary: each entry shown (Enter until painted), first round:"
awk '
  /tamsel-bench-shown-begin/ { on = 1; shown++; next }
  /tamsel-bench-shown-end/ { on = 0; if (shown >= 100) exit; next }
  on && !/resumed>/ { sub(/^[0-9]+ +/, ""); name = $0; sub(/\(.*/, "", name); count[name]++; total++ }
  END {
    for (c in count) printf "  %-12s %8d  %6.2f per entry shown\n", c, count[c], count[c] / shown
    printf "  %-12s %8d  %6.2f per entry shown\n", "all", total, total / shown
  }' "$trace"
