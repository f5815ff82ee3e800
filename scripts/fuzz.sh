#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and
# runs each for the given number of seconds, one after the other.
#   bash scripts/fuzz.sh [seconds] [target...]      (default 30 s, every target)
# The seeds are in fuzz/corpus/<target>/ (for basic_program also the test and
# data programs); the inputs a run adds go to
# build-fuzz/corpus/<target>/ and are used again by the next run. A crash or a
# failed check stops with its input in build-fuzz/crashes/ and fails the script.
# FUZZ_NICE=15 runs the targets at a lower priority (for long sessions).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=()
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVERA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
build_targets=()
for target in "${targets[@]}"; do build_targets+=("fuzz_$target"); done
cmake --build build-fuzz -j"$(nproc)" --target "${build_targets[@]}"

mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  # The BASIC programs of the tests and the data are seeds too.
  extra_seeds=()
  [ "$target" = basic_program ] && extra_seeds=(tests/basic/programs data/programs)
  echo "== fuzz_$target for ${seconds} s"
  # The readers write their scratch files to /dev/shm; a run prints its
  # figures (runs, coverage) at the end.
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    nice -n "${FUZZ_NICE:-0}" "build-fuzz/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" "${extra_seeds[@]}" 2>"build-fuzz/fuzz_$target.log" || {
    tail -60 "build-fuzz/fuzz_$target.log"
    echo "fuzz_$target failed; its input is in build-fuzz/crashes/"
    exit 1
  }
  grep -E '^(stat::|#[0-9]+[[:space:]]+DONE)' "build-fuzz/fuzz_$target.log" || true
done
echo "fuzzing found nothing"
