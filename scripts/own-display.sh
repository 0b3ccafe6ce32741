# Sourced by the scripts that run the program on an X display of their own
# (e2e-pagewindow.sh, install-check.sh, open-faults.sh). They set WORK (their temporary
# folder), XVFB_PID (killed by their cleanup) and fail() before calling these.

# Starts Xvfb at 1024 x 768 on the first free display (Xvfb writes the number
# it took) and exports DISPLAY once the display answers: a server on the same
# number that was going away as ours came up can hold the name a moment.
# -noreset: by default the server resets itself each time its last client
# leaves, and a client connecting during that reset is refused. The scripts
# poll with xdotool (a client that comes and goes) while the program starts,
# so without it the program could now and then find no display at all
# ("could not connect to display"); two xdotool loops side by side saw 9
# refusals in 600 connections without it, none with it.
start_own_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  DISPLAY=":$(head -n 1 "$WORK/display")"
  export DISPLAY
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the display $DISPLAY does not answer: $(cat "$WORK/xvfb.log")"
}

# The first visible window whose name matches (a regular expression), or nothing.
window_named() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

# Waits up to $2 seconds for a visible window named $1; prints its id.
wait_window() {
  local id
  for _ in $(seq $(($2 * 10))); do
    id=$(window_named "$1")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# WORK, a temporary folder, and XVFB_PID, empty until start_own_display:
# both given back when the script exits.
own_work_folder() {
  XVFB_PID=
  WORK=$(mktemp -d)
  trap 'if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; rm -rf "$WORK"' EXIT
}
