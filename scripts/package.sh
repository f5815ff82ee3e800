#!/usr/bin/env bash
# Builds the Debian package kalvera_<version>_amd64.deb (cmake/Package.cmake
# says what it holds) from a release build in build-package/, and prints the
# package's path as its last line. Run after scripts/install-deps.sh.
#   bash scripts/package.sh
#   lintian "$(bash scripts/package.sh | tail -n 1)"
# KALVERA_PACKAGE_BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${KALVERA_PACKAGE_BUILD_DIR:-$PWD/build-package}"

# The changelog's date is the last commit's, so that a build repeats.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || date +%s)"
fi
export SOURCE_DATE_EPOCH

# Debian's hardening: a stack protector, the checked string functions and
# read-only relocations bound at start (the compiler makes PIE already).
compile_flags="-fstack-protector-strong -Wformat -Werror=format-security -D_FORTIFY_SOURCE=2"
link_flags="-Wl,-z,relro -Wl,-z,now"
# Only what the package holds is built: no tests, no tools besides the icons'.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_C_FLAGS="$compile_flags" -DCMAKE_CXX_FLAGS="$compile_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" -DCMAKE_SHARED_LINKER_FLAGS="$link_flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$link_flags" >/dev/null
cmake --build "$build_dir" --target kalvera kalvera-basic kalvera_package_files -j"$(nproc)"

log="$build_dir/cpack.log"
if ! (cd "$build_dir" && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  echo "package: cpack failed" >&2
  exit 1
fi
package="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log" | tail -n 1)"
if [ -z "$package" ] || [ ! -f "$package" ]; then
  cat "$log" >&2
  echo "package: cpack named no package" >&2
  exit 1
fi
echo "$package"
