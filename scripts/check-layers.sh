#!/usr/bin/env bash
# Fails when an include points up or sideways in the layers:
#   platform <- core <- controls <- viewer/launcher/speech/progress/dictionary/movie/settings <- editing/voice/packing <- app
# A file of src/<folder> may include "<folder>/..." and the folders below it;
# tools, tests and benchmarks may include any library folder, never the app
# (but the app's own tests in tests/app may, and so may the developer tool's
# edition walk, which runs the program through its own wiring).
# Editing sits on the viewer through a narrow boundary: a file of src/editing
# may include only the viewer's page-object header (viewer/pageobject.h), its
# host header (viewer/pageeditinghost.h) and its editing-interface header
# (viewer/pageeditingpart.h); and it reaches the page window through the
# host's verbs alone, never by looking a widget up by name (findChild).
# Usage: scripts/check-layers.sh [source folder]
set -uo pipefail
ROOT=${1:-$(dirname "$0")/..}
cd "$ROOT" || exit 2

declare -A LEVEL=([platform]=0 [web]=1 [charts]=4 [print]=1 [media]=1 [core]=1 [controls]=2 [viewer]=3 [launcher]=3 [speech]=3
  [progress]=3 [dictionary]=3 [editing]=4 [movie]=3 [settings]=3 [voice]=4 [packing]=4 [app]=5)

# One pass over every include line; a file's rules come from its folder:
# src/<folder> its own level, tools, tests and benchmarks "top" (above every
# library, beside the program), the app's own tests above the program.
levels=""
for folder in "${!LEVEL[@]}"; do levels+="$folder=${LEVEL[$folder]} "; done
dirs=()
for d in src tools tests benchmarks; do [ -d "$d" ] && dirs+=("$d"); done
grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z]+/' "${dirs[@]}" |
  awk -v levels="$levels" '
    BEGIN {
      n = split(levels, pairs, " ")
      for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); level[kv[1]] = kv[2] + 0 }
      status = 0
      split("pageobject.h pageeditinghost.h pageeditingpart.h", allowed, " ")
      for (i in allowed) editingMayInclude[allowed[i]] = 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      if (file ~ /^src\//) {
        from = file; sub(/^src\//, "", from); sub(/\/.*/, "", from)
        if (!(from in level)) next
        fromLevel = level[from]
      } else if (file ~ /^tests\/app\// || file == "tools/devtool/cmd_walkeditions.cpp") {
        from = "apptests"; fromLevel = 6
      } else {
        from = "top"; fromLevel = 5
      }
      to = text; sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/, "", to); sub(/\/.*/, "", to)
      if (!(to in level)) next
      if (from == "editing" && to == "viewer") {
        header = text; sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]viewer\//, "", header)
        sub(/[">].*/, "", header)
        if (!(header in editingMayInclude)) {
          print file ":" line ": editing may include only the viewer'"'"'s page-object, host and editing-interface headers: " text
          status = 1
        }
        next
      }
      if (from == to || level[to] < fromLevel) next
      print file ":" line ": " from " may not include " to ": " text
      status = 1
    }
    END { exit status }'
status=$?

# Editing asks the page window through its host; it finds no widget by name.
if [ -d src/editing ] && grep -rnE --include='*.h' --include='*.cpp' '\bfindChild(ren)?[[:space:]]*<' src/editing; then
  echo "src/editing: a widget looked up by name (findChild); ask the page window through PageEditingHost"
  status=1
fi

[ $status -eq 0 ] && echo "layering: every include points down, and editing looks up no widget"
exit $status
