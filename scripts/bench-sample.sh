# Sourced by the benchmark scripts that run several processes on one sample
# course: exports TAMSEL_SAMPLE_DIR, building the sample under the build
# folder once when none is given (else each process builds a quick one).
# Needs BIN (the build's bin folder) and BUILD_DIR.
use_bench_sample() {
  [ -z "${TAMSEL_SAMPLE_DIR:-}" ] || return 0
  local sample=$PWD/$BUILD_DIR/sample
  if [ ! -f "$sample/.complete" ]; then
    rm -rf "$sample"
    "$BIN/tamsel-sample" "$sample" >/dev/null
    touch "$sample/.complete"
  fi
  export TAMSEL_SAMPLE_DIR=$sample
}
