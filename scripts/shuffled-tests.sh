#!/usr/bin/env bash
# Runs every test binary of a build directly, three times in a random order, so
# that no test depends on what ran before it.
#   bash scripts/shuffled-tests.sh [build folder]        (default build/)
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
root="$PWD"
failed=()
while IFS= read -r binary; do
  if (cd "$(dirname "$binary")" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
      timeout 600 "./$(basename "$binary")" --gtest_shuffle --gtest_repeat=3 --gtest_brief=1 >"$root/$binary.shuffled.log" 2>&1); then
    echo "pass  $binary"
  else
    echo "FAIL  $binary (see $binary.shuffled.log)"
    failed+=("$binary")
  fi
done < <(find "$build/tests" -type f -executable -name 'test_*' | sort)
[ ${#failed[@]} -eq 0 ] || { echo "${#failed[@]} test binaries failed in a shuffled order"; exit 1; }
echo "every test binary passed three shuffled runs"
