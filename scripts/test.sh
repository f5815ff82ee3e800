#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test:
# the suite, then the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the end-to-end scripts, and each fuzz target for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

bash scripts/build.sh
(cd build && ctest --output-on-failure -j2 --timeout 300)
# Each test binary alone, in a shuffled order: no test leans on another's state.
bash scripts/shuffled-tests.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVERA_WERROR=ON -DKALVERA_SANITIZE=ON
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2 --timeout 600)

# The Debian package, for tests/e2e/package.sh, which installs it where the
# machine lets it (as root, with apt-get).
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  KALVERA_PACKAGE="$(bash scripts/package.sh | tail -n 1)"
  export KALVERA_PACKAGE
fi
# Every window script, each under a time limit; a failure does not stop the
# others, and the summary names each one.
bash scripts/e2e.sh || e2e_failed=1
# Every reader of outside data under libFuzzer for 30 seconds each; a crash fails.
bash scripts/fuzz.sh 30
if [ "${e2e_failed:-0}" -ne 0 ]; then
  echo "end-to-end scripts failed (see the summary above)"
  exit 1
fi
echo "all tests passed"
