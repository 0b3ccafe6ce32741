#!/usr/bin/env bash
# The install as a learner's desktop gets it: `cmake --install` into a
# temporary folder (DESTDIR, prefix /usr), then
#  - the desktop entry and the AppStream metadata pass desktop-file-validate
#    and appstreamcli, and the icon files are there;
#  - the installed `tamsel --help` and `--version` answer without a display;
#  - the installed sample builder builds a course with --use-as-course, and
#    the installed program, started with no switch at all under Xvfb, finds
#    it, paints its launcher, loads its windows module from the installed
#    library folder and opens a book at a click;
#  - started where no course can be found, it says so in a message (no
#    "File Not Found:") and waits for the learner.
# The learner's own settings are never touched: the configuration folder,
# hives, application data, lock and log are the run's own.
#
# Usage: scripts/install-check.sh [BUILD_DIR]   (exit 77, saying why, when a tool is missing)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY
BUILD_DIR=$(realpath -m "${1:-${BUILD_DIR:-$ROOT/build}}")
SKIP=77
# shellcheck source=own-display.sh
. "$ROOT/scripts/own-display.sh"
for tool in Xvfb xdotool desktop-file-validate appstreamcli xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done

# The sanitizer build links the windows into the executable: there is no
# module to install, and the install is checked in the plain build.
if [ ! -e "$BUILD_DIR/bin/libtamsel-windows.so" ]; then
  echo "SKIPPED: this build has no windows module (a sanitizer build links it in)"
  exit $SKIP
fi

WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
cleanup() {
  local status=$?
  set +e
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  if [ -n "${KEEP_INSTALL_CHECK:-}" ]; then echo "kept: $WORK"; else rm -rf "$WORK"; fi
  exit "$status"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  [ -s "$WORK/tamsel.log" ] && { echo "--- the program's log (last lines)"; tail -n 20 "$WORK/tamsel.log"; }
  exit 1
}

# --- the install -----------------------------------------------------------------------------
DEST="$WORK/root"
DESTDIR="$DEST" cmake --install "$BUILD_DIR" --prefix /usr >"$WORK/install.log" ||
  { cat "$WORK/install.log"; fail "cmake --install failed"; }
ID=org.tamsel.Tamsel
MODULE=$(find "$DEST/usr/lib" -name libtamsel-windows.so | head -n 1)
[ -n "$MODULE" ] || fail "the windows module was not installed under /usr/lib"
[ -e "$DEST/usr/bin/libtamsel-windows.so" ] && fail "the windows module was installed beside the executable"
for module in libtamsel-web.so libtamsel-charts.so libtamsel-print.so libtamsel-media.so; do
  [ -e "$(dirname "$MODULE")/$module" ] || fail "$module was not installed beside the windows module"
done
for f in usr/bin/tamsel usr/bin/tamsel-sample usr/bin/tamsel-dev; do
  [ -x "$DEST/$f" ] || fail "/$f is not installed"
done
for size in 16 32 48 64 128 256; do
  f="$DEST/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png"
  [ -s "$f" ] || fail "the ${size}x${size} icon is missing"
done
desktop-file-validate "$DEST/usr/share/applications/$ID.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --explain "$DEST/usr/share/metainfo/$ID.metainfo.xml" ||
  fail "the AppStream metadata is not valid"
echo "installed: $(cd "$DEST" && find . -type f | wc -l) files; entry and metadata valid"

# --- the switches that end at once, with no display -----------------------------------------
"$DEST/usr/bin/tamsel" --help | grep -q -- '--program-folder' || fail "tamsel --help"
VERSION=$("$DEST/usr/bin/tamsel" --version) || fail "tamsel --version ended with an error"
[[ "$VERSION" =~ ^tamsel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "tamsel --version printed '$VERSION'"
echo "$VERSION"

# --- the course, found without switches -------------------------------------------------------
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$WORK/config" TAMSEL_REGISTRY_DIR="$WORK/hives" TAMSEL_LOCK_DIR="$WORK/lock"
export TAMSEL_APPDATA_DIR="$WORK/appdata" TAMSEL_LOG_FILE="$WORK/tamsel.log" TAMSEL_VERBOSE=1
mkdir -p "$WORK/lock" "$WORK/appdata"
QT_QPA_PLATFORM=offscreen timeout 200 "$DEST/usr/bin/tamsel-sample" "$WORK/course" --quick --use-as-course </dev/null >"$WORK/sample.log" 2>&1 ||
  { tail -n 20 "$WORK/sample.log"; fail "the installed sample builder failed or took over 200 s"; }
grep -q "$WORK/course/program" "$XDG_CONFIG_HOME/tamsel/tamsel.conf" || fail "the course folder was not remembered"

start_own_display

(cd "$WORK" && exec "$DEST/usr/bin/tamsel" >"$WORK/tamsel.out" 2>&1) &
APP_PID=$!
LAUNCHER=$(wait_window '^Fenwhistle' 30) || fail "the launcher did not open"
# Wait for the icon as for the window. xprop draws every size of the icon as text, far more than a
# pipe holds: grep reads it all (no -q), or xprop is cut off when grep has seen enough, and under
# pipefail that failed the pipe though the icon was there (a full test run said "no icon" at times).
has_icon() { xprop -id "$LAUNCHER" _NET_WM_ICON 2>/dev/null | grep '= ' >/dev/null; }
for _ in $(seq 50); do
  has_icon && break
  sleep 0.1
done
if ! has_icon; then
  # Say what xprop itself said of the id waited for, and what the display holds.
  echo "launcher $LAUNCHER: $(xprop -id "$LAUNCHER" _NET_WM_ICON 2>&1 | head -c 80)"
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "window $w \"$(xdotool getwindowname "$w" 2>/dev/null)\": $(xprop -id "$w" _NET_WM_ICON 2>&1 | head -c 60)"
  done
  fail "the launcher has no icon"
fi
for _ in $(seq 100); do
  grep -q "windows are loaded from" "$WORK/tamsel.log" 2>/dev/null && break
  sleep 0.1
done
grep -q "windows are loaded from $MODULE" "$WORK/tamsel.log" ||
  fail "the windows module was not loaded from $MODULE: $(grep -h 'windows' "$WORK/tamsel.log" | tail -n 2)"
sleep 0.5
xdotool mousemove 258 453 click 1 # "Upper Intermediate"
wait_window '^Upper Intermediate$' 30 >/dev/null || fail "the book did not open"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "the installed program found its course, loaded $MODULE and opened a book"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""

# --- no course anywhere -----------------------------------------------------------------------
rm -rf "$XDG_CONFIG_HOME" "$WORK/lock"/*
: >"$WORK/tamsel.log"
(cd "$WORK" && exec "$DEST/usr/bin/tamsel" >"$WORK/tamsel.out" 2>&1) &
APP_PID=$!
wait_window '^Course not found$' 30 >/dev/null || fail "no message said the course was not found"
grep -q "File Not Found" "$WORK/tamsel.log" "$WORK/tamsel.out" && fail "a bare File Not Found was shown"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended without waiting for the learner"
echo "with no course, the program says so and waits"
echo "PASSED"
