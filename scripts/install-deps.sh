#!/usr/bin/env bash
# Installs the Debian packages the build, the sample course and the tests
# need; only what is missing, so a second run costs nothing.
# Media: plugins-base plays, plugins-good reads WAV, MP4 and AVI and parses
# MPEG audio, plugins-ugly reads WMV (ASF), plugins-bad reads MPEG-1 program
# streams (".mpg": mpegpsdemux, mpegvideoparse) and libav decodes their
# pictures and sounds (MPEG-4, WMV, MPEG-1 video, MP2, MP3, WMA).
# Install check: desktop-file-validate and appstreamcli for the menu entry
# and metadata, xprop (x11-utils) for the windows' icon.
# alsa-utils ships recordings of a person saying the loudspeakers' names
# (/usr/share/sounds/alsa): the speech tests and benchmark judge human voices with them.
# pocketsphinx-testdata ships recordings of people reading English sentences
# with their transcripts (/usr/share/pocketsphinx/test/data: cards, read books,
# commands, digits): the sentence verdicts are tested and measured on them.
# libspeexdsp's preprocessor takes steady noise out of what the recognizer
# hears when the learner speaks in a loud room.
# Fonts: the common desktop sets (DejaVu, Noto, Liberation), which the tests
# try the fitted windows with (scripts/fontset-run.sh).
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-multimedia-dev qt6-charts-dev libqt6svg6
  gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad pulseaudio
  libpugixml-dev libhunspell-dev hunspell-en-us
  pocketsphinx libpocketsphinx-dev pocketsphinx-en-us
  libsndfile1-dev libsamplerate0-dev libjpeg62-turbo-dev libpulse-dev libspeexdsp-dev
  xvfb xauth xdotool x11-utils imagemagick espeak-ng sox ffmpeg
  desktop-file-utils appstream
  alsa-utils pocketsphinx-testdata
  binutils-mingw-w64-i686 icoutils fonts-dejavu-core fonts-farsiweb fonts-noto-core fonts-liberation2
  fuse3 libfuse3-dev locales
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The suites are also run under these locales (LC_ALL=de_DE.UTF-8 ./test.sh):
# a message must not change language with the system's.
for l in de_DE tr_TR fa_IR; do
  locale -a 2>/dev/null | grep -qix "$l.utf8" || $([ "$(id -u)" -ne 0 ] && echo sudo) localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
