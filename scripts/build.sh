#!/usr/bin/env bash
# Builds the program into build/ (the executable and its data in build/run/).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVERA_WERROR=ON
cmake --build build -j"$(nproc)"
