#!/usr/bin/env bash
# End to end on a real X display: the program on a private copy of the sample
# course under Xvfb (1024x768), driven by xdotool as a person drives it. It
# opens "Upper Intermediate" unit 1 page 2, draws a rectangle with the
# Rectangle tool, checks from screenshots that the page window stayed where
# it was and that the rectangle has the dragged size, then opens the movie on
# page 7, closes it with its close button, moves the pointer and checks that
# the window still stays. Where the build has modules: the page window opens
# and changes pages without the media module, which the movie loads.
#
# Usage: scripts/e2e-pagewindow.sh [BUILD_DIR]   (default: BUILD_DIR or build)
# Needs Xvfb, xdotool and ImageMagick's import; without them it exits 77
# (skipped) saying what is missing. Builds the sample course with
# tamsel-sample when BUILD_DIR/sample is missing or older than the builder.
# A learner's settings are never touched: the course copy (with its registry
# and user folder), the application-data folder, the instance lock and the
# log are all in the run's temporary folder. KEEP_E2E=1 keeps that folder.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY # only our own display is ever looked at
BUILD_DIR=$(realpath -m "${1:-${BUILD_DIR:-$ROOT/build}}")
SKIP=77
# shellcheck source=own-display.sh
. "$ROOT/scripts/own-display.sh"

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done
for program in tamsel tamsel-sample; do
  if [ ! -x "$BUILD_DIR/bin/$program" ]; then
    echo "FAILED: $BUILD_DIR/bin/$program is not built (./scripts/build.sh --target tests_and_tools)"
    exit 1
  fi
done

WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
cleanup() {
  local status=$?
  set +e
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  if [ -n "${KEEP_E2E:-}" ]; then echo "kept: $WORK"; else rm -rf "$WORK"; fi
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  if [ -n "${DISPLAY:-}" ]; then
    for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
      echo "window $id [$(xdotool getwindowname "$id")] $(geometry "$id")"
    done
    import -display "$DISPLAY" -window root "$WORK/failure.png" 2>/dev/null &&
      echo "screen: $WORK/failure.png (KEEP_E2E=1 keeps it)"
  fi
  if [ -s "$WORK/tamsel.log" ]; then
    echo "--- the program's log (last lines)"
    tail -n 20 "$WORK/tamsel.log"
  fi
  exit 1
}

# The sample course: the build's copy when it is complete and current, else a fresh one.
SAMPLE="$BUILD_DIR/sample"
if [ -f "$SAMPLE/.complete" ] && [ ! "$BUILD_DIR/bin/tamsel-sample" -nt "$SAMPLE/.complete" ]; then
  cp -a "$SAMPLE" "$WORK/sample"
else
  "$BUILD_DIR/bin/tamsel-sample" "$WORK/sample" >"$WORK/sample.log" 2>&1 ||
    { tail -n 20 "$WORK/sample.log"; fail "the sample course could not be built"; }
fi

start_own_display

# --- helpers ---------------------------------------------------------------------------------

T0=$(date +%s%N)
note() { echo "[$((($(date +%s%N) - T0) / 1000000)) ms] $*"; }

# "x,y widthxheight" of a window.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2}
    END{print x "," y " " w "x" h}'
}

# The screen's pixels of a rectangle as "x,y colour" lines (relative to its corner).
pixels() {
  import -display "$DISPLAY" -window root -crop "$1" -depth 8 txt:- | awk 'NR>1{print $1, $3}'
}

# A fingerprint of the screen's pixels in a rectangle.
fingerprint() {
  import -display "$DISPLAY" -window root -crop "$1" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Waits up to $2 seconds until the region $1 shows the same pixels three
# times in a row 0.2 s apart (a page transition has ended) and, when $3 is
# given, not the fingerprint $3.
wait_settled() {
  local region=$1 bound=$2 before=${3:-} previous="" current same=0
  for _ in $(seq $((bound * 5))); do
    current=$(fingerprint "$region")
    if [ "$current" = "$previous" ] && [ "$current" != "$before" ]; then
      same=$((same + 1))
      [ $same -ge 2 ] && return 0
    else
      same=0
    fi
    previous=$current
    sleep 0.2
  done
  echo "the region $region did not settle within $bound s" >&2
  return 1
}

# The bounding box "left,top right,bottom" of the pixels that differ between
# two dumps of one region at (x0, y0), in screen pixels; empty when none.
changed_box() {
  awk -v x0="$3" -v y0="$4" 'NR==FNR{seen[$1]=$2; next}
    seen[$1]!=$2{split($1,p,/[,:]/); x=p[1]+x0; y=p[2]+y0
      if(n++==0){l=r=x; t=b=y} if(x<l)l=x; if(x>r)r=x; if(y<t)t=y; if(y>b)b=y}
    END{if(n) print l "," t " " r "," b}' "$1" "$2"
}

# A person's drag: pressed, moved in steps (with the pace of a hand), released.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4
  xdotool mousemove "$x1" "$y1"
  sleep 0.1
  xdotool mousedown 1
  for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove $((x1 + (x2 - x1) * step / 4)) $((y1 + (y2 - y1) * step / 4))
  done
  sleep 0.1
  xdotool mouseup 1
}

# --- the run ---------------------------------------------------------------------------------

# The page's viewport; the drawing goes into the free space under the second text.
VIEWPORT=908x562+37+104
DRAW=200x140+540+470

mkdir -p "$WORK/lock" "$WORK/appdata"
(
  export QT_QPA_PLATFORM=xcb TAMSEL_REGISTRY_DIR="$WORK/sample/registry" TAMSEL_LOCK_DIR="$WORK/lock"
  export TAMSEL_APPDATA_DIR="$WORK/appdata" TAMSEL_LOG_FILE="$WORK/tamsel.log"
  exec "$BUILD_DIR/bin/tamsel" --program-folder "$WORK/sample/program/" >"$WORK/tamsel.out" 2>&1
) &
APP_PID=$!

note "launcher"
LAUNCHER=$(wait_window '^Fenwhistle' 30) || fail "the launcher did not open"
[ "$(geometry "$LAUNCHER")" = "0,0 1024x768" ] || fail "the launcher is not the full screen: $(geometry "$LAUNCHER")"
wait_settled 240x50+150+430 20 || fail "the launcher was not drawn"
note "book"
xdotool mousemove 258 453 click 1 # "Upper Intermediate"
PAGE=$(wait_window '^Upper Intermediate$' 30) || fail "the page window did not open"
wait_settled "$VIEWPORT" 20 || fail "the start page was not drawn"

note "start page"
SHOWN=$(fingerprint "$VIEWPORT")
xdotool mousemove 645 79 click 1 # the next unit: unit 1, page 1
wait_settled "$VIEWPORT" 20 "$SHOWN" || fail "unit 1 did not open"
SHOWN=$(fingerprint "$VIEWPORT")
xdotool mousemove 80 86 click 1 # page 2
wait_settled "$VIEWPORT" 20 "$SHOWN" || fail "page 2 did not open"

note "page 2"
# The sound and movie engines' module (libtamsel-media.so): not loaded for
# showing pages, loaded for the movie below.
media_loaded() { grep -q 'libtamsel-media\.so' "/proc/$APP_PID/maps"; }
MODULES=""
[ -e "$BUILD_DIR/bin/libtamsel-windows.so" ] && MODULES=yes
if [ -n "$MODULES" ] && media_loaded; then fail "the media module was loaded for showing pages"; fi
WHERE=$(geometry "$PAGE")
xdotool mousemove 1000 740
pixels "$DRAW" >"$WORK/before"
DRAWN_BEFORE=$(fingerprint "$VIEWPORT")
xdotool mousemove 259 717 click 1 # the Rectangle tool
drag 560 500 700 580
xdotool mousemove 1000 740
wait_settled "$VIEWPORT" 10 "$DRAWN_BEFORE" || fail "nothing was drawn"
pixels "$DRAW" >"$WORK/after"
import -display "$DISPLAY" -window root "$WORK/rectangle.png"
[ "$(geometry "$PAGE")" = "$WHERE" ] || fail "the page window moved while drawing: $WHERE -> $(geometry "$PAGE")"
BOX=$(changed_box "$WORK/before" "$WORK/after" 540 470)
[ "$BOX" = "560,500 700,580" ] || fail "the rectangle covers ${BOX:-nothing}, not 560,500 700,580"
echo "rectangle drawn at $BOX; the page window stayed at $WHERE"

SHOWN=$(fingerprint "$VIEWPORT")
xdotool mousemove 235 86 click 1 # page 7, the page of every kind of object, with the movie
wait_settled "$VIEWPORT" 20 "$SHOWN" || fail "page 7 did not open"
note "page 7"
# The program's largest window besides the page window (the video is a window
# inside it). A window gone while it is looked at (a tooltip) is passed over.
other_window() {
  local id best="" area most=0
  for id in $(xdotool search --onlyvisible --class '^tamsel$' 2>/dev/null); do
    [ "$id" = "$PAGE" ] && continue
    read -r _ size <<<"$(geometry "$id" 2>/dev/null || true)"
    [[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || continue
    area=$((${size%x*} * ${size#*x}))
    if [ "$area" -gt "$most" ]; then
      most=$area
      best=$id
    fi
  done
  echo "$best"
}
# The pointer leaves the page buttons first: their tooltip and the page's
# preview go before the movie is looked for.
xdotool mousemove 380 216
for _ in $(seq 50); do
  [ -z "$(other_window)" ] && break
  sleep 0.1
done
xdotool click 1 # the movie
MOVIE=""
for _ in $(seq 200); do
  MOVIE=$(other_window)
  [ -n "$MOVIE" ] && break
  sleep 0.1
done
[ -n "$MOVIE" ] || fail "the movie player did not open"
note "movie"
if [ -n "$MODULES" ] && ! media_loaded; then fail "the movie player did not load the media module"; fi
read -r _ SIZE <<<"$(geometry "$MOVIE")"
movie_shown() { xdotool search --onlyvisible --class '^tamsel$' 2>/dev/null | grep -qx "$MOVIE"; }
# Its close button; pressed again each second until the player has gone (a
# player still opening its movie does not close yet).
for i in $(seq 0 149); do
  movie_shown || break
  if [ $((i % 10)) -eq 0 ]; then xdotool mousemove --window "$MOVIE" $((${SIZE%x*} - 12)) 6 click 1; fi
  sleep 0.1
done
movie_shown && fail "the movie player did not close"
for at in "600 400" "800 500" "300 600"; do
  # shellcheck disable=SC2086
  xdotool mousemove $at
  sleep 0.1
done
[ "$(geometry "$PAGE")" = "$WHERE" ] || fail "the page window followed the pointer after the movie: $(geometry "$PAGE")"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "the movie opened and closed; the page window stayed at $WHERE"
echo "PASSED"
