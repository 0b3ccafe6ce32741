#!/usr/bin/env bash
# Where the first open's page faults land: one first open of book J5
# (build/bin/bench_open_book, the early click by default, "late" for the late
# one) and then its floor in a fresh process, each under perf recording every
# page fault with its address; the faults between each one's marks are
# counted by thread and by what the address lies in: code (by file), a file's
# data, the heap, other anonymous memory, a stack, the memory shared with the
# X server (the windows' backing stores). perf must be allowed to record
# (perf_event_paranoid), on an X server (Xvfb when there is no display).
#   ./scripts/open-faults.sh [early|late]     (after ./scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BIN=$PWD/$BUILD_DIR/bin
KIND=${1:-early}
case $KIND in
  early) bench=BM_FirstOpenBookEarly; floorbench=BM_FirstFloorEarly ;;
  late) bench=BM_FirstOpenBook; floorbench=BM_FirstFloor ;;
  *) echo "usage: $0 [early|late]" >&2; exit 2 ;;
esac
command -v perf >/dev/null || { echo "perf is missing" >&2; exit 2; }
[ -x "$BIN/bench_open_book" ] || { echo "missing $BIN/bench_open_book: run ./scripts/build.sh first" >&2; exit 2; }
. scripts/bench-sample.sh
use_bench_sample
export TAMSEL_LOG_FILE= BENCH_OPEN_MARKS=1
. scripts/own-display.sh
own_work_folder
fail() { echo "$*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || start_own_display
export QT_QPA_PLATFORM=xcb
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
record() {  # record NAME BENCH [ENV...]: the faults of one process, then its marks on standard error
  local name=$1 which=$2
  shift 2
  env "$@" perf record -q -k CLOCK_MONOTONIC -e page-faults -c 1 -d -o "$WORK/$name.data" \
    "$BIN/bench_open_book" --benchmark_filter="^$which/" >/dev/null 2>"$WORK/$name.err"
  perf script -i "$WORK/$name.data" --show-mmap-events -F tid,time,addr 2>/dev/null >"$WORK/$name.txt"
}
record open "$bench"
read -r _ page size book < <(grep '^floor_input ' "$WORK/open.err" | tail -1)
record floor "$floorbench" BENCH_FLOOR_PAGE="$page" BENCH_FLOOR_SIZE="$size" BENCH_FLOOR_BOOK="$book"
for name in open floor; do
  marks=$(grep "^${name}_marks " "$WORK/$name.err" | head -1)
  [ -n "$marks" ] || { echo "no ${name}_marks from the $name's process" >&2; exit 1; }
  echo "the $KIND click's $name ($marks):"
  python3 - "$WORK/$name.txt" $marks <<'EOF'
import collections, re, sys
path, window_thread, start, end = sys.argv[1], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
mmap = re.compile(r'PERF_RECORD_MMAP2 \d+/\d+: \[0x([0-9a-f]+)\(0x([0-9a-f]+)\) @ \S+ .*?\]: (\S+) ?(.*)$')
mappings, kinds, code = [], collections.Counter(), collections.Counter()
for line in open(path, errors='replace'):
    m = mmap.search(line)
    if m:
        first = int(m.group(1), 16)
        mappings.append((first, first + int(m.group(2), 16), m.group(3), m.group(4).strip()))
        continue
    fields = line.split()
    try:
        tid, time, address = fields[0], float(fields[1].rstrip(':')), int(fields[2], 16)
    except (IndexError, ValueError):
        continue
    if not start <= time <= end:
        continue
    thread = 'window thread' if tid == window_thread else 'other threads'
    found = next((m for m in reversed(mappings) if m[0] <= address < m[1]), None)
    if found is None:
        kind = 'anonymous'
    else:
        perms, file = found[2], found[3]
        if 'memfd:' in file or file.startswith('/dev/shm') or 'SYSV' in file:
            kind = 'shared with the X server'
        elif file in ('[heap]', '[stack]'):
            kind = file.strip('[]')
        elif not file.startswith('/') or file.startswith('//anon'):
            kind = 'anonymous'
        elif 'x' in perms:
            kind = 'code'
            code[file.rsplit('/', 1)[-1]] += 1
        else:
            kind = 'file data'
    kinds[(thread, kind)] += 1
print('  all: %d' % sum(kinds.values()))
for (thread, kind), n in sorted(kinds.items()):
    print('  %s, %s: %d' % (thread, kind, n))
if code:
    print('  code by file: ' + ', '.join('%s %d' % item for item in code.most_common()))
EOF
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
