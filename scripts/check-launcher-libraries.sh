#!/usr/bin/env bash
# The executable holds the start and the launcher only: the libraries it
# names (its ELF NEEDED entries) are loaded, relocated and partly resident
# before the launcher's first paint, so none of the rest's may be among
# them: sound, media, the web, charts, printing, speech, spelling, XML. Fails naming the
# library and the undefined symbols of the executable that bring it in.
# Nor may the windows module, which a click at the launcher's first paint
# waits for, name the libraries of the modules loaded when a window first
# needs them (libtamsel-web.so, libtamsel-charts.so, ...): each of those
# modules names its own, and nothing else of the program. Nor may it hold a
# second copy of what the executable defines.
# Skipped (77) for a build with the windows linked in (the sanitizer's) or
# without readelf.
# Usage: scripts/check-launcher-libraries.sh [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(realpath -m "${1:-${BUILD_DIR:-$ROOT/build}}")
EXE=$BUILD_DIR/bin/tamsel
command -v readelf >/dev/null || { echo "skipped: no readelf"; exit 77; }
[ -x "$EXE" ] || { echo "missing $EXE: build it first" >&2; exit 2; }
[ -e "$BUILD_DIR/bin/libtamsel-windows.so" ] || { echo "skipped: the windows are linked into $EXE"; exit 77; }
# The rest's libraries, by the start of their names.
FORBIDDEN='libQt6Multimedia|libQt6Network|libQt6Charts|libQt6PrintSupport|libQt6OpenGL|libpulse|libsndfile|libsamplerate|libpocketsphinx|libsphinxbase|libhunspell|libpugixml|libjpeg|libgst'
needed=$(readelf -d "$EXE" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
bad=$(grep -E "^($FORBIDDEN)" <<<"$needed" || true)
if [ -n "$bad" ]; then
  echo "$EXE needs libraries the launcher does not use:"
  sed 's/^/  /' <<<"$bad"
  echo "undefined symbols it takes from them (see nm -D --undefined-only):"
  nm -D --undefined-only "$EXE" | c++filt | grep -E ' (QAudio|QMedia|QNetwork|QChart|QPrint|QPageSetup|QAbstractPrint|pa_|sf_|src_|ps_|Hunspell|pugi|jpeg_|gst_)' | head -20 || true
  exit 1
fi
echo "$EXE needs: $(tr '\n' ' ' <<<"$needed")"

# The modules loaded on first use: their own libraries, and the windows
# module none of them.
MODULE=$BUILD_DIR/bin/libtamsel-windows.so
module_needed=$(readelf -d "$MODULE" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
status=0
while read -r file library symbols; do
  [ -e "$BUILD_DIR/bin/$file" ] || { echo "missing $BUILD_DIR/bin/$file"; status=1; continue; }
  readelf -d "$BUILD_DIR/bin/$file" | grep -q "(NEEDED).*\[$library" ||
    { echo "$file does not need $library: is it the module that holds it?"; status=1; }
  if grep -q "^$library" <<<"$module_needed"; then
    echo "$MODULE needs $library, which only $file should load; undefined symbols it takes from it:"
    nm -D --undefined-only "$MODULE" | c++filt | grep -E " ($symbols)" | head -20 || true
    status=1
  fi
done <<'MODULES'
libtamsel-web.so libQt6Network QNetwork|QSsl|QHostAddress
libtamsel-charts.so libQt6Charts QChart|QAbstractAxis|QAbstractSeries|QBar|QPie|QValueAxis|QCategoryAxis|QLegend
libtamsel-print.so libQt6PrintSupport QPrint|QPageSetup|QAbstractPrint
libtamsel-media.so libQt6Multimedia QMedia|QAudio|QVideo|QSound
libtamsel-media.so libQt6MultimediaWidgets QVideoWidget
libtamsel-media.so libpulse pa_
libtamsel-media.so libsndfile sf_
libtamsel-media.so libsamplerate src_
libtamsel-media.so libspeexdsp speex_
MODULES
[ $status -eq 0 ] || exit 1
echo "$(basename "$MODULE") needs: $(tr '\n' ' ' <<<"$module_needed")"

# Nor may the windows module hold a second copy of the executable's own
# objects: the executable exports all it defines and is looked up first, so
# such a copy never runs, but the load binds every relocation in it and runs
# its static initializers over the executable's objects again. Inline
# functions and templates (weak, emitted wherever used) are not counted.
command -v nm >/dev/null || { echo "skipped the copies: no nm"; exit 0; }
own=$(nm -D --defined-only "$EXE" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u)
copies=$(nm --defined-only "$MODULE" | awk '$2 ~ /^[TtDdBbRr]$/ {print $3}' | sort -u |
  comm -12 <(cat <<<"$own") - | grep -Ev '^(__bss_start|_edata|_end)$' || true)
if [ -n "$copies" ]; then
  echo "$(basename "$MODULE") defines $(wc -l <<<"$copies") of the executable's own symbols again, e.g.:"
  head -10 <<<"$copies" | c++filt | sed 's/^/  /'
  exit 1
fi
echo "$(basename "$MODULE") holds none of the executable's own objects"
