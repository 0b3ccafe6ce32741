#!/usr/bin/env bash
# Launcher first paint (warm) and peak memory at first paint, against a bare Qt
# window showing one 800x600 picture. Starts the real program on the sample
# course (the one ./run.sh uses, built if missing) with a probe preloaded that
# ends it at its first paint (benchmarks/probe/firstpaintprobe.cpp), under
# Xvfb when there is no display (offscreen when Xvfb is missing).
#   RUNS=7 ./scripts/bench-launcher.sh     (after ./scripts/build.sh)
#   PROGRAM=/elsewhere/tamsel ...          (another build's executable, e.g. the
#                                           revision before, against the same floor)
#   BEFORE_BIN=/elsewhere/bin ...          (another build's bin folder: its tamsel and
#                                           probe start alternated with this build's in
#                                           the same run, each beside a bare window of
#                                           its own; both builds' figures printed)
# Prints every run, the load average before and after, and the min/median/max
# of the two ratios over the runs (goals: time <= 1.3x, memory <= 1.3x). The
# user's own settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BIN=$PWD/$BUILD_DIR/bin
RUNS=${RUNS:-7}
PROBE=$BIN/libtamsel_firstpaint_probe.so
PROGRAM=${PROGRAM:-$BIN/tamsel}
BEFORE_BIN=${BEFORE_BIN:-}
for f in "$PROGRAM" "$BIN/tamsel-sample" "$BIN/bench-bare-window" "$PROBE" \
  ${BEFORE_BIN:+"$BEFORE_BIN/tamsel" "$BEFORE_BIN/libtamsel_firstpaint_probe.so"}; do
  [ -e "$f" ] || { echo "missing $f: run ./scripts/build.sh first" >&2; exit 2; }
done
SAMPLE=${SAMPLE_DIR:-$PWD/$BUILD_DIR/sample}
if [ ! -f "$SAMPLE/.complete" ]; then
  rm -rf "$SAMPLE"
  "$BIN/tamsel-sample" "$SAMPLE" >/dev/null
  touch "$SAMPLE/.complete"
fi

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$WORK/display")"
  else
    export QT_QPA_PLATFORM=offscreen
  fi
fi
"$BIN/bench-bare-window" --write "$WORK/picture.bmp"

# One start; prints "<ms> <peak kB> <window>". The program's start takes the
# executable and probe given as its second and third arguments.
run_once() {
  local kind=$1 program=${2:-$PROGRAM} probe=${3:-$PROBE} t0 line
  rm -rf "$WORK/run" && mkdir -p "$WORK/run/appdata" "$WORK/run/lock"
  cp -r "$SAMPLE/registry" "$WORK/run/registry"
  t0=${EPOCHREALTIME/./}
  if [ "$kind" = program ]; then
    line=$(TAMSEL_PROBE_T0_US=$t0 LD_PRELOAD=$probe TAMSEL_REGISTRY_DIR="$WORK/run/registry" \
      TAMSEL_APPDATA_DIR="$WORK/run/appdata" TAMSEL_LOCK_DIR="$WORK/run/lock" TAMSEL_LOG_FILE= \
      timeout 30 "$program" --program-folder "$SAMPLE/program/" 2>/dev/null | grep '^probe:' || true)
  else
    line=$(TAMSEL_PROBE_T0_US=$t0 LD_PRELOAD=$PROBE timeout 30 "$BIN/bench-bare-window" "$WORK/picture.bmp" \
      2>/dev/null | grep '^probe:' || true)
  fi
  [ -n "$line" ] || { echo "$kind: no first paint within 30 s" >&2; exit 1; }
  sed -E 's/.*first_paint_ms=([0-9.]+) peak_rss_kb=([0-9]+) window=(.*)/\1 \2 \3/' <<<"$line"
}

LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
run_once program >/dev/null  # warm the caches
[ -z "$BEFORE_BIN" ] || run_once program "$BEFORE_BIN/tamsel" "$BEFORE_BIN/libtamsel_firstpaint_probe.so" >/dev/null
run_once bare >/dev/null
: >"$WORK/program.txt"
: >"$WORK/bare.txt"
: >"$WORK/before.txt"
: >"$WORK/before-bare.txt"
for i in $(seq "$RUNS"); do
  p=$(run_once program)
  b=$(run_once bare)
  echo "run $i: launcher ${p% *} ms/kB ($(cut -d' ' -f3 <<<"$p")), bare window ${b% *} ms/kB${BEFORE_BIN:+ (this build)}"
  echo "$p" >>"$WORK/program.txt"
  echo "$b" >>"$WORK/bare.txt"
  if [ -n "$BEFORE_BIN" ]; then
    p=$(run_once program "$BEFORE_BIN/tamsel" "$BEFORE_BIN/libtamsel_firstpaint_probe.so")
    b=$(run_once bare)
    echo "run $i: launcher ${p% *} ms/kB ($(cut -d' ' -f3 <<<"$p")), bare window ${b% *} ms/kB (before build)"
    echo "$p" >>"$WORK/before.txt"
    echo "$b" >>"$WORK/before-bare.txt"
  fi
done
# Each run's ratio is its launcher start over the bare window started right after it.
LOAD_AFTER=$(cut -d' ' -f1-3 /proc/loadavg)
summary() {
  paste -d' ' "$1" "$2" | awk -v label="$3" -v load="$LOAD_BEFORE -> $LOAD_AFTER" -v plat="${QT_QPA_PLATFORM:-xcb on $DISPLAY}" '
function spread(v, n,   i, j, t, m) {
  for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j-1] > v[j]; j--) { t = v[j]; v[j] = v[j-1]; v[j-1] = t }
  m = (n % 2) ? v[(n+1)/2] : (v[n/2] + v[n/2+1]) / 2
  return sprintf("min %.2fx median %.2fx max %.2fx", v[1], m, v[n])
}
{ t[NR] = $1 / $4; m[NR] = $2 / $5; pt += $1; bt += $4; pm += $2; bm += $5 }
END {
  printf "%splatform: %s, %d warm starts, each beside a bare window; load average %s\n", label, plat, NR, load
  printf "%slauncher first paint:  mean %.1f ms, bare window %.1f ms; ratio %s (goal <= 1.3x)\n", label, pt / NR, bt / NR, spread(t, NR)
  printf "%speak memory at paint:  mean %.1f MB, bare window %.1f MB; ratio %s (goal <= 1.3x)\n", label, pm / NR / 1024, bm / NR / 1024, spread(m, NR)
}'
}
summary "$WORK/program.txt" "$WORK/bare.txt" "${BEFORE_BIN:+this build: }"
[ -z "$BEFORE_BIN" ] || summary "$WORK/before.txt" "$WORK/before-bare.txt" "before build: "
