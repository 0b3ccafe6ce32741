#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info, Ninja, ccache).
# BUILD_JOBS (default: every core) caps the parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tamsel-ccache}
# Paths inside the checkout are hashed relative to it, so a fresh clone in
# another folder (CI) reuses what an earlier build compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Debug info would otherwise tie every entry to the folder it was built in.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# The libraries and tests compile their common headers once (precompiled
# headers); ccache caches those compiles only when told to hash the header
# by content rather than by its time stamps.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}" "$@"
