#!/usr/bin/env bash
# Builds the Debian package with CPack from the install rules and checks it
# with lintian (an error fails the script). With --apt it is then installed
# with apt, started once (--version), and removed again with apt: run that
# only where installing into /usr is wanted (as root).
#
# Usage: scripts/package-deb.sh [--apt]   (BUILD_DIR: the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath -m "${BUILD_DIR:-build}")
export BUILD_DIR
APT=""
[ "${1:-}" = "--apt" ] && APT=1
./scripts/install-deps.sh
missing=()
for p in lintian dpkg-dev fakeroot; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
./scripts/build.sh --target tamsel tamsel-windows tamsel-web tamsel-charts tamsel-print tamsel-media tamsel-dev tamsel-sample tamsel_icons tamsel_docs
rm -f "$BUILD_DIR"/tamsel_*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
DEB=$(ls "$BUILD_DIR"/tamsel_*.deb)
echo "== $DEB"
dpkg-deb --info "$DEB" | sed -n '/Package:/,$p'
echo "== lintian"
# Errors fail; warnings and notes are shown. (CPack's own maintainer scripts
# call ldconfig for the module under /usr/lib/tamsel: lintian warns of it.) The run as root needs lintian's consent.
lintian --allow-root --fail-on error --info "$DEB"
if [ -n "$APT" ]; then
  echo "== apt install, start, apt remove"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "$DEB"
  tamsel --version
  [ -f /usr/share/applications/org.tamsel.Tamsel.desktop ]
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y tamsel
  status=$(dpkg-query -W -f='${db:Status-Status}' tamsel 2>/dev/null || true)
  if [ "$status" = "installed" ] || [ -e /usr/bin/tamsel ] || [ -e /usr/share/applications/org.tamsel.Tamsel.desktop ]; then
    echo "FAILED: tamsel is still installed after apt remove"
    exit 1
  fi
fi
echo "PASSED: $DEB"
