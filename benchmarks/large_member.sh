#!/usr/bin/env bash
# Extracting one large member (500 MB by default) with bench_large_member (the
# program's extraction in a process of its own), against `cp` of the archive's
# data file, three runs each under /usr/bin/time -v: prints each run's time and
# peak memory, min/median/max and the ratio of the medians, and checks that the
# member comes back byte-identical. The archive is packed with `tamsel-dev
# archive pack` at run time in a temporary folder that is removed.
#   benchmarks/large_member.sh [SIZE_MB] [--inverted]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
DEV="$BUILD_DIR/bin/tamsel-dev"
EXTRACT="$BUILD_DIR/bin/bench_large_member"
SIZE_MB=500
INVERTED=()
for a in "$@"; do
  case "$a" in
    --inverted) INVERTED=(--inverted) ;;
    *) SIZE_MB=$a ;;
  esac
done
[ -x "$DEV" ] && [ -x "$EXTRACT" ] ||
  { echo "build first: ./scripts/build.sh --target tamsel-dev bench_large_member" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tamsel-large-member.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/src"
head -c "${SIZE_MB}M" /dev/urandom > "$WORK/src/Movie01.wmv"
QT_QPA_PLATFORM=offscreen "$DEV" archive pack "$WORK/src" "$WORK/Index.idx" "$WORK/joined.dlx" "${INVERTED[@]}" >/dev/null

# One measured run: prints "seconds kilobytes".
measure() {
  local log="$WORK/time.log"
  /usr/bin/time -v -o "$log" "$@" >/dev/null 2>&1 || true
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i] }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%.3f %d\n", s, kb }' "$log"
}

stats() {  # min median max of the numbers given
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

ext_t=() ext_m=() cp_t=() cp_m=() start_t=()
for run in 1 2 3; do
  # The same process looking up a member that is not there: its start alone.
  read -r t m < <(measure "$EXTRACT" "$WORK/Index.idx" "$WORK/joined.dlx" NoSuchMember "$WORK/none.wmv")
  start_t+=("$t")
  rm -f "$WORK/out.wmv" "$WORK/copy.dlx"
  sync
  read -r t m < <(measure "$EXTRACT" "$WORK/Index.idx" "$WORK/joined.dlx" Movie01 "$WORK/out.wmv" "${INVERTED[@]}")
  ext_t+=("$t") ext_m+=("$m")
  cmp -s "$WORK/src/Movie01.wmv" "$WORK/out.wmv" || { echo "run $run: the member did not come back byte-identical" >&2; exit 1; }
  sync
  read -r t m < <(measure cp "$WORK/joined.dlx" "$WORK/copy.dlx")
  cp_t+=("$t") cp_m+=("$m")
  echo "run $run: extract ${ext_t[-1]} s ${ext_m[-1]} KB peak | cp ${cp_t[-1]} s ${cp_m[-1]} KB peak |" \
       "start alone ${start_t[-1]} s"
done
read -r smin smed smax <<<"$(stats "${start_t[@]}")"
read -r emin emed emax <<<"$(stats "${ext_t[@]}")"
read -r mmin mmed mmax <<<"$(stats "${ext_m[@]}")"
read -r cmin cmed cmax <<<"$(stats "${cp_t[@]}")"
read -r pmin pmed pmax <<<"$(stats "${cp_m[@]}")"
echo "member: ${SIZE_MB} MB${INVERTED:+ (inverted)}, byte-identical in every run"
echo "extract time s   min/median/max: $emin / $emed / $emax"
echo "extract peak MB  min/median/max: $(awk -v a="$mmin" -v b="$mmed" -v c="$mmax" 'BEGIN { printf "%.1f / %.1f / %.1f", a/1024, b/1024, c/1024 }')"
echo "cp time s        min/median/max: $cmin / $cmed / $cmax"
echo "cp peak MB       min/median/max: $(awk -v a="$pmin" -v b="$pmed" -v c="$pmax" 'BEGIN { printf "%.1f / %.1f / %.1f", a/1024, b/1024, c/1024 }')"
echo "process start s   min/median/max: $smin / $smed / $smax"
awk -v e="$emed" -v c="$cmed" -v s="$smed" 'BEGIN {
  printf "ratio extract/cp (medians): %.2f (goal <= 1.5); less the process start: %.2f\n", (c > 0 ? e / c : 0),
         (c > 0 ? (e - s) / c : 0) }'
