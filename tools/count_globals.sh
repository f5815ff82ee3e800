#!/usr/bin/env bash
# Lists and counts the program's mutable globals: every data object of the
# machine and window libraries (their archives, so only what the build
# uses) that lives in writable memory (.data, .bss),
# function-local statics included. Left out: what the compiler adds (vtables,
# typeinfo, guard variables, Qt's meta-object data) and constants, which are
# named kSomething (a constant that needs a constructor also lands in .bss).
# Usage: bash tools/count_globals.sh [build folder]   (after a build)
set -euo pipefail
build=${1:-build}
objdump -t -C "$build/libkalvera_core.a" "$build/libkalvera_ui.a" |
  awk '$0 ~ / O \.(bss|data)/ && $0 !~ / O \.data\.rel\.ro/' |
  sed -E 's/^[0-9a-f]+ +[a-zA-Z ]+ O [^ ]+\s+[0-9a-f]+\s+(\.hidden )?//' |
  grep -v -E '^(vtable|typeinfo|guard variable) |^DW\.ref\.|qt_meta|staticMetaObject|QtPrivate|^std::' |
  grep -v -E '(^|::)k[A-Z][A-Za-z0-9_]*$' |
  sort -u > "${TMPDIR:-/tmp}/kalvera_globals.txt"
cat "${TMPDIR:-/tmp}/kalvera_globals.txt"
echo "$(wc -l < "${TMPDIR:-/tmp}/kalvera_globals.txt") mutable globals"
