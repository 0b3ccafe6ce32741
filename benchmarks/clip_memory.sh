#!/usr/bin/env bash
# Peak memory of the sound readers on the longest clip they hold (2^27
# samples, 16-bit mono, 256 MB) and on one sample more (refused), each step
# in a process of its own (bench_clip_memory) under /usr/bin/time -v, three
# runs each, interleaved with the floor: the same process started and doing
# nothing, plus the clip's 16-bit samples (2 bytes a sample), the least a
# reader that hands back the whole clip can hold. The files are sparse (a
# hole of silence) in a temporary folder that is removed.
#   benchmarks/clip_memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BENCH=${BENCH:-$BUILD_DIR/bin/bench_clip_memory}
[ -x "$BENCH" ] || { echo "build first: ./scripts/build.sh --target bench_clip_memory" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tamsel-clip-memory.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# A 16-bit mono 8 kHz WAV file of N samples, all silence, sparse.
sparse_wave() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + 2 * n) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" + struct.pack("<I", 2 * n))
    f.truncate(44 + 2 * n)
PY
}
N=$((1 << 27))
sparse_wave "$WORK/bound.wav" "$N"
sparse_wave "$WORK/beyond.wav" $((N + 1))

peak_kb() {  # the peak resident memory of one run, in KB
  /usr/bin/time -v -o "$WORK/time.log" "$@" >/dev/null 2>&1 || true
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time.log"
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A runs
steps=("none bound" "convert bound" "read bound" "load bound" "convert beyond" "read beyond" "load beyond")
for run in 1 2 3; do
  for s in "${steps[@]}"; do
    read -r what file <<<"$s"
    kb=$(peak_kb "$BENCH" "$what" "$WORK/$file.wav" "$WORK/out.wav")
    runs[$s]="${runs[$s]:-} $kb"
    rm -f "$WORK/out.wav"
  done
done
base=$(median ${runs[none bound]})
floor=$((base + 2 * N / 1024))
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %-24s %10s %8s\n' step "peak MB (3 runs)" "median MB" "vs floor"
for s in "${steps[@]}"; do
  # shellcheck disable=SC2086
  m=$(median ${runs[$s]})
  printf '%-16s %-24s %10d %8.2f\n' "$s" "$(for k in ${runs[$s]}; do printf '%d ' $((k / 1024)); done)" $((m / 1024)) \
    "$(echo "$m / $floor" | bc -l)"
done
echo "floor: the process's start ($((base / 1024)) MB) + 2 bytes a sample ($((2 * N / 1048576)) MB) = $((floor / 1024)) MB"
