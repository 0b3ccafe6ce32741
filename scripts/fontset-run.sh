#!/usr/bin/env bash
# Runs a command with one font set in place of the machine's fonts, on a
# 1024 x 768 screen (Qt's offscreen platform), so the windows the program
# fits to the screen are tried with each common desktop font set whatever
# this machine has installed:
#   dejavu      DejaVu alone (a machine with fonts-dejavu-core only)
#   noto        Noto first, as fontconfig chooses once fonts-noto-core is in
#   liberation  Liberation first (fonts-liberation2)
# Usage: fontset-run.sh SET WORK_DIR COMMAND [ARGS...]
# The fonts are looked for under FONT_ROOT (default /usr/share/fonts); a set
# whose fonts are not there is skipped (exit 77). The fontconfig file and its
# cache are kept in WORK_DIR/SET, so only the first run scans the fonts.
set -euo pipefail
set_name=$1
work=$2
shift 2
root=${FONT_ROOT:-/usr/share/fonts}
dejavu=$root/truetype/dejavu
case "$set_name" in
  dejavu) first="" sans="DejaVu Sans" serif="DejaVu Serif" mono="DejaVu Sans Mono" package=fonts-dejavu-core ;;
  noto) first=$root/truetype/noto sans="Noto Sans" serif="Noto Serif" mono="Noto Sans Mono" package=fonts-noto-core ;;
  liberation)
    first=$root/truetype/liberation2 sans="Liberation Sans" serif="Liberation Serif" mono="Liberation Mono"
    package=fonts-liberation2
    ;;
  *)
    echo "fontset-run.sh: unknown font set $set_name (dejavu, noto, liberation)" >&2
    exit 2
    ;;
esac
for folder in "$dejavu" $first; do
  if ! compgen -G "$folder/*.ttf" >/dev/null; then
    echo "no fonts in $folder ($package and fonts-dejavu-core are needed): the $set_name font set is not tried"
    exit 77
  fi
done
out=$(realpath -m "$work/$set_name")
mkdir -p "$out/cache"
# The system's rules (hinting, metric aliases, generic families) apply; the
# set's folders are the only fonts, and its families come first.
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  [ -n "$first" ] && echo "  <dir>$first</dir>"
  echo "  <dir>$dejavu</dir>"
  echo "  <cachedir>$out/cache</cachedir>"
  echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
  for generic in "sans-serif:$sans" "serif:$serif" "monospace:$mono"; do
    echo "  <match target=\"pattern\"><test qual=\"any\" name=\"family\"><string>${generic%%:*}</string></test>"
    echo "    <edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>${generic#*:}</string></edit></match>"
  done
  echo '</fontconfig>'
} >"$out/fonts.conf.$$"
mv "$out/fonts.conf.$$" "$out/fonts.conf"  # runs of the same set may start together
echo '{"screens":[{"name":"fit","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96}]}' >"$out/screen.json.$$"
mv "$out/screen.json.$$" "$out/screen.json"
export FONTCONFIG_FILE=$out/fonts.conf
got=$(fc-match -f '%{family[0]}' sans-serif)
if [ "$got" != "$sans" ]; then
  echo "fontset-run.sh: sans-serif is $got, not $sans, with $FONTCONFIG_FILE" >&2
  exit 1
fi
echo "font set $set_name: sans-serif is $got; screen 1024 x 768"
export QT_QPA_PLATFORM="offscreen:configfile=$out/screen.json"
exec "$@"
