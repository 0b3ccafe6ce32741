#!/usr/bin/env bash
# Fails when an include points up or sideways in the layers:
#   platform <- core <- controls <- viewer/launcher/speech/progress/dictionary/editing <- packing <- app
# A file of src/<folder> may include "<folder>/..." and the folders below it;
# tools, tests and benchmarks may include any library folder, never the app
# (but the app's own tests in tests/app may).
# Usage: scripts/check-layers.sh [source folder]
set -uo pipefail
ROOT=${1:-$(dirname "$0")/..}
cd "$ROOT" || exit 2

declare -A LEVEL=([platform]=0 [core]=1 [controls]=2 [viewer]=3 [launcher]=3 [speech]=3
  [progress]=3 [dictionary]=3 [editing]=3 [packing]=4 [app]=5)

# allowed <from-folder> <included-folder>
allowed() {
  local from=$1 to=$2
  [ "$from" = "$to" ] && return 0
  [ "${LEVEL[$to]}" -lt "${LEVEL[$from]}" ]
}

status=0
check() {  # check <file> <folder whose rules apply>
  local file=$1 from=$2 line to
  while IFS= read -r line; do
    to=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([a-z]+)\/.*/\1/' <<<"$line")
    [ -n "${LEVEL[$to]+x}" ] || continue
    if ! allowed "$from" "$to"; then
      echo "$file:${line%%:*}: $from may not include $to: ${line#*:}"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z]+/' "$file")
}

for folder in "${!LEVEL[@]}"; do
  [ -d "src/$folder" ] || continue
  while IFS= read -r -d '' f; do check "$f" "$folder"; done \
    < <(find "src/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
# Tools and tests sit above every library but beside the program.
LEVEL[top]=5
for top in tools tests benchmarks; do
  [ -d "$top" ] || continue
  while IFS= read -r -d '' f; do check "$f" top; done \
    < <(find "$top" -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'tests/app/*' -print0)
done
LEVEL[apptests]=6
if [ -d tests/app ]; then
  while IFS= read -r -d '' f; do check "$f" apptests; done \
    < <(find tests/app -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
fi

[ $status -eq 0 ] && echo "layering: every include points down"
exit $status
