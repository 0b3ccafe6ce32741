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
# The sample's course discs, for the editions that read their content from
# their disc only (3, 4 and 15 in the developer program selector): its CD
# folder presented under their labels. TAMSEL_DEV_VOLUMES_OFF=1 leaves them
# out (those editions then ask for their disc, as on a machine without it).
if [ -z "${TAMSEL_DEV_VOLUMES_OFF:-}" ] && [ -f "$SAMPLE/volumes.txt" ]; then
  TAMSEL_DEV_VOLUMES=$(cat "$SAMPLE/volumes.txt")
  export TAMSEL_DEV_VOLUMES
fi
ARGS=(--program-folder "$SAMPLE/program/")
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting the program under Xvfb (1024x768)."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD_DIR"/bin/tamsel "${ARGS[@]}" "$@"
fi
exec "$BUILD_DIR"/bin/tamsel "${ARGS[@]}" "$@"
