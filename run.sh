#!/usr/bin/env bash
# Installs what is missing, builds, builds the sample course once and starts
# the program on it. Without a display it runs under Xvfb. BUILD_DIR (default
# build) is the build folder.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build}")
export BUILD_DIR
./scripts/install-deps.sh
./scripts/build.sh
SAMPLE=${SAMPLE_DIR:-$BUILD_DIR/sample}
# Built again when the sample builder changed since (a newer program brings new sample pages).
if [ ! -f "$SAMPLE/.complete" ] || [ "$BUILD_DIR/bin/tamsel-sample" -nt "$SAMPLE/.complete" ]; then
  rm -rf "$SAMPLE"
  "$BUILD_DIR"/bin/tamsel-sample "$SAMPLE"
  touch "$SAMPLE/.complete"
fi
export TAMSEL_REGISTRY_DIR="$SAMPLE/registry"
ARGS=(--program-folder "$SAMPLE/program/")
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting the program under Xvfb (1024x768)."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD_DIR"/bin/tamsel "${ARGS[@]}" "$@"
fi
exec "$BUILD_DIR"/bin/tamsel "${ARGS[@]}" "$@"
