#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through ctest, headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export TAMSEL_LOG_FILE=""
# An audio server with a null sink and source, for tests that need devices.
PULSE_PID=""
if command -v pulseaudio >/dev/null 2>&1; then
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix \
    -L "module-null-sink sink_name=ci_out" -L "module-null-source source_name=ci_in" \
    >/dev/null 2>&1 &
  PULSE_PID=$!
fi
cleanup() { [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null || true; }
trap cleanup EXIT
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600
