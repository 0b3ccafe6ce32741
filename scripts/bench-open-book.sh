#!/usr/bin/env bash
# The first book open of a process, against the least work that shows the
# same page. The row's figure is the program itself: build/bin/tamsel on the
# sample course with the first-paint probe preloaded
# (benchmarks/probe/firstpaintprobe.cpp), which clicks book J5's button the
# instant the launcher has painted (early click) or a second later (late
# click) and times the click until the page window has painted: the windows
# module the program loads after the launcher's paint, the start's last steps
# and the warm-ups are all in it, as a learner's click waits for them. Each
# open's floor runs in a fresh process of its own right after it
# (bench_open_book's BM_FirstFloor, BM_FirstFloorEarly: a launcher window
# painted, then the page read, decoded and shown in a bare window of the page
# window's size). Beside it, bench_open_book's own first opens
# (BM_FirstOpenBook, BM_FirstOpenBookEarly: one binary linked whole, so the
# module's load is left out; they flatter) against the same floors, and the
# floors measured after the open in the open's own process (they flatter too),
# then its later opens (BM_OpenBook, BM_OpenBookFromLauncher), on an X server
# (Xvfb when there is no display). Prints every process's figures and
# min/median/max of the ratios.
#   RUNS=7 ./scripts/bench-open-book.sh     (after ./scripts/build.sh)
#   BEFORE_BIN=/elsewhere/bin ...           (another build's tamsel, its windows module and
#                                            bench_open_book, e.g. the revision before, its
#                                            processes alternated with these in the same
#                                            run; its figures are printed apart)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BIN=$PWD/$BUILD_DIR/bin
RUNS=${RUNS:-7}
PROBE=$BIN/libtamsel_firstpaint_probe.so
for f in "$BIN/bench_open_book" "$BIN/tamsel" "$PROBE"; do
  [ -e "$f" ] || { echo "missing $f: run ./scripts/build.sh first" >&2; exit 2; }
done
BEFORE_BIN=${BEFORE_BIN:-}
for f in bench_open_book tamsel; do
  [ -z "$BEFORE_BIN" ] || [ -x "$BEFORE_BIN/$f" ] || { echo "missing $BEFORE_BIN/$f" >&2; exit 2; }
done
# One sample for every process.
. scripts/bench-sample.sh
use_bench_sample
export TAMSEL_LOG_FILE=
# On screen: the windows are mapped and painted by an X server (Xvfb when
# there is no display; offscreen only without either).
. scripts/own-display.sh
own_work_folder
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$WORK/display")"
  fi
  if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; else export QT_QPA_PLATFORM=offscreen; fi
fi
echo "platform: $QT_QPA_PLATFORM${DISPLAY:+ on $DISPLAY}; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# min/median/max of the numbers on standard input, after a label.
spread() {
  sort -n | awk -v label="$1" '{v[NR]=$1} END {
    m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2
    printf "%s: min %.2f median %.2f max %.2f\n", label, v[1], m, v[NR]
  }'
}
# The program's first open of a start, a click on book J5's button AFTER_MS
# after the launcher's first paint (0: the instant it has painted), on a copy
# of the sample's settings: prints the probe's line.
program_open() {
  local program=$1 after_ms=$2
  rm -rf "$WORK/run" && mkdir -p "$WORK/run/appdata" "$WORK/run/lock"
  cp -r "$TAMSEL_SAMPLE_DIR/registry" "$WORK/run/registry"
  TAMSEL_PROBE_CLICK=ButtonPush_12 TAMSEL_PROBE_CLICK_AFTER_MS=$after_ms TAMSEL_PROBE_UNTIL=tamsel::FormMain \
    LD_PRELOAD=$PROBE TAMSEL_REGISTRY_DIR="$WORK/run/registry" TAMSEL_APPDATA_DIR="$WORK/run/appdata" \
    TAMSEL_LOCK_DIR="$WORK/run/lock" timeout 30 "$program" --program-folder "$TAMSEL_SAMPLE_DIR/program/" \
    2>/dev/null | grep '^probe: open_ms=' || true
}
# A counter's value in a benchmark's line, empty when it has none (the
# library writes 1,522 as 1.522k).
count() { { grep -o " $1=[0-9.]*k*" <<<"$2" || true; } | cut -d= -f2 | awk '/k$/ {printf "%d", $0 * 1000; next} {printf "%d", $0}'; }
# A late click (after a second at the launcher) and an early one (the instant
# it has painted), each the first open of its own process: the program's, then
# its floor's own fresh process (this build's BM_FirstFloor*: the same start
# and launcher, then the page read, decoded and shown in a bare window), in
# turn (with the other build's processes and their floors between them, when
# there is one). The ratio is each open against the floor process after it.
# Before each, the benchmark's own first open (linked whole), which names the
# page for the floor and is held against the same floor.
builds=("$BIN")
[ -z "$BEFORE_BIN" ] || builds+=("$BEFORE_BIN")
declare -A program program_module program_faults late late_fresh late_warmed early early_fresh early_warmed early_warm \
  faults floor_faults
for i in $(seq "$RUNS"); do
  for kind in late early; do
    if [ $kind = late ]; then bench=BM_FirstOpenBook; floorbench=BM_FirstFloor; row=first_open; after_ms=1000
    else bench=BM_FirstOpenBookEarly; floorbench=BM_FirstFloorEarly; row=early_open; after_ms=0; fi
    for build in "${builds[@]}"; do
      name=$([ "$build" = "$BIN" ] && echo this || echo before)
      line=$("$build/bench_open_book" --benchmark_filter="^$bench/" 2>"$WORK/err" | grep "^$bench/" || true)
      [ -n "$line" ] || { echo "run $i: no figure for the $kind click ($name build)" >&2; exit 1; }
      # (a build from before the fresh floors names none: this build's page then)
      if grep -q '^floor_input ' "$WORK/err"; then read -r _ page size book < <(grep '^floor_input ' "$WORK/err" | tail -1); fi
      [ -n "${size:-}" ] || { echo "run $i: the $kind click ($name build) named no page for its floor" >&2; exit 1; }
      pline=$(program_open "$build/tamsel" $after_ms)
      [ -n "$pline" ] || { echo "run $i: the program ($name build) did not open the book at a $kind click" >&2; exit 1; }
      popen=$(grep -o 'open_ms=[0-9.]*' <<<"$pline" | cut -d= -f2)
      pmodule=$(grep -o 'module_ms=[0-9.]*' <<<"$pline" | cut -d= -f2)
      pfaults=$(grep -o 'open_faults=[0-9]*' <<<"$pline" | cut -d= -f2)
      psize=$(grep -o 'size=[0-9x]*' <<<"$pline" | cut -d= -f2)
      [ "$psize" = "$size" ] || echo "run $i: the program's page window is $psize, the benchmark's $size" >&2
      fline=$(BENCH_FLOOR_PAGE=$page BENCH_FLOOR_SIZE=$psize BENCH_FLOOR_BOOK=$book "$BIN/bench_open_book" --benchmark_filter="^$floorbench/" 2>/dev/null | grep "^$floorbench/" || true)
      fresh=$(grep -o 'first_floor_ms=[0-9.]*' <<<"$fline" | cut -d= -f2 || true)
      [ -n "$fresh" ] || { echo "run $i: no figure for the $kind click's floor process" >&2; exit 1; }
      open=$(awk '{print $2}' <<<"$line")
      bare=$(grep -o ' bare_ms=[0-9.]*[a-z]*' <<<"$line" | cut -d= -f2)
      floor=$(grep -o 'read_decode_bare_ms=[0-9.]*[a-z]*' <<<"$line" | cut -d= -f2)
      ratio=$(grep -o "${row}_vs_bare=[0-9.]*" <<<"$line" | cut -d= -f2)
      warmed=$(grep -o "${row}_vs_read_decode_bare=[0-9.]*" <<<"$line" | cut -d= -f2)
      honest=$(awk -v o="$open" -v f="$fresh" 'BEGIN { printf "%.3f", o / f }')
      whole=$(awk -v o="$popen" -v f="$fresh" 'BEGIN { printf "%.3f", o / f }')
      warm=$(grep -o 'warm_up_start_ms=[0-9.]*' <<<"$line" | cut -d= -f2)
      opf=$(count open_faults "$line"); thf=$(count open_thread_faults "$line"); flf=$(count first_floor_faults "$fline")
      echo "process $i, $kind click${BEFORE_BIN:+ ($name build)}: the program's open $popen ms ($whole), of it loading the windows module $pmodule ms, page faults $pfaults; floor in a fresh process $fresh ms; the benchmark linked whole: open $open ms ($honest), the same floor after the open in its process $floor ms ($warmed), bare window $bare ms ($ratio), the launcher's thread held ${warm:-?} ms starting the warm-ups, page faults open ${opf:-?} (window thread ${thf:-?}); floor's page faults ${flf:-?}; load $(cut -d' ' -f1 /proc/loadavg)"
      program[$name.$kind]+="$whole "; program_module[$name.$kind]+="$pmodule "; program_faults[$name.$kind]+="$pfaults "
      [ -z "$opf" ] || faults[$name.$kind]+="$opf "
      [ -z "$flf" ] || floor_faults[$name.$kind]+="$flf "
      if [ $kind = late ]; then
        late[$name]+="$ratio "; late_fresh[$name]+="$honest "; late_warmed[$name]+="$warmed "
      else
        early[$name]+="$ratio "; early_fresh[$name]+="$honest "; early_warmed[$name]+="$warmed "; early_warm[$name]+="${warm:-0} "
      fi
    done
  done
done
echo "load average after the first opens: $(cut -d' ' -f1-3 /proc/loadavg)"
for build in "${builds[@]}"; do
  name=$([ "$build" = "$BIN" ] && echo this || echo before)
  label=${BEFORE_BIN:+"$name build: "}
  tr ' ' '\n' <<<"${program[$name.late]}" | grep . | spread "${label}late click, the program, vs read+decode+bare window in a fresh process (goal <= 1.5)"
  tr ' ' '\n' <<<"${program[$name.early]}" | grep . | spread "${label}early click, the program, vs read+decode+bare window in a fresh process (goal <= 1.5 quiet, <= 2 under load)"
  for kind in late early; do
    tr ' ' '\n' <<<"${program_module[$name.$kind]}" | grep . | spread "${label}$kind click, the program: loading the windows module, ms"
    tr ' ' '\n' <<<"${program_faults[$name.$kind]}" | grep . | spread "${label}$kind click, the program: page faults"
  done
  tr ' ' '\n' <<<"${late_fresh[$name]}" | grep . | spread "${label}late click, the benchmark linked whole (no module load), vs the same floors"
  tr ' ' '\n' <<<"${early_fresh[$name]}" | grep . | spread "${label}early click, the benchmark linked whole (no module load), vs the same floors"
  tr ' ' '\n' <<<"${early_warm[$name]}" | grep . | spread "${label}the benchmark's launcher thread held starting the warm-ups, ms (left out of its open)"
  for kind in late early; do
    # (a build from before the counts gives none)
    [ -z "${faults[$name.$kind]:-}" ] || tr ' ' '\n' <<<"${faults[$name.$kind]}" | grep . | spread "${label}$kind click, the benchmark linked whole: page faults (the process's)"
    [ -z "${floor_faults[$name.$kind]:-}" ] || tr ' ' '\n' <<<"${floor_faults[$name.$kind]}" | grep . | spread "${label}$kind click's floor's page faults (its own process's)"
  done
  tr ' ' '\n' <<<"${late_warmed[$name]}" | grep . | spread "${label}late click, linked whole, vs the same floor after the open, warmed by it (flatters)"
  tr ' ' '\n' <<<"${early_warmed[$name]}" | grep . | spread "${label}early click, linked whole, vs the same floor after the open, warmed by it (flatters)"
  tr ' ' '\n' <<<"${late[$name]}" | grep . | spread "${label}late click, linked whole, vs bare window of decoded pixels"
  tr ' ' '\n' <<<"${early[$name]}" | grep . | spread "${label}early click, linked whole, vs bare window of decoded pixels"
done
"$BIN/bench_open_book" --benchmark_filter=BM_OpenBook 2>/dev/null | grep -E 'BM_OpenBook.*_(min|median|max) ' || true
