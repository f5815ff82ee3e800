#!/usr/bin/env bash
# scripts/install.sh where things go wrong (no desktop needed):
#  - a folder a menu entry cannot carry (a control character, a %): refused
#    with the reason, nothing made;
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"
export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
id=cz.kalvera.kalvera
out="$scratch/out"

# install_into DATA_HOME [BUILD_DIR], uninstall_from DATA_HOME: the output in $out.
install_into() {
  XDG_DATA_HOME="$1" KALVERA_BUILD_DIR="${2:-$PWD/build}" within 240 bash scripts/install.sh >"$out" 2>&1
}
uninstall_from() {
  XDG_DATA_HOME="$1" within 60 bash scripts/install.sh --uninstall >"$out" 2>&1
}
# What lies under a folder: every name with its type, every file's checksum.
contents() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | sort && find . -type f -exec md5sum {} + | sort)
}
left_in() { (cd "$1" && find . -mindepth 1 | sort | tr '\n' ' '); }

refused_folders() {
  local -A reasons=(
    [$'tab\there']="control character"
    [$'new\nline']="control character"
    [$'bell\a']="control character"
    ["100% sure"]="a %"
  )
  local name home failed=0
  for name in "${!reasons[@]}"; do
    home="$scratch/refused/$name"
    if install_into "$home"; then
      echo "refused folders: installed into $(printf %q "$home")"
      failed=1
    elif ! grep -qF "${reasons[$name]}" "$out"; then
      echo "refused folders: for $(printf %q "$name") it said: $(cat "$out")"
      failed=1
    fi
    [ ! -e "$home" ] || { echo "refused folders: $(printf %q "$home") was made"; failed=1; }
  done
  [ "$failed" -ne 0 ] || echo "refused folders: each refused with its reason, nothing made"
  return "$failed"
}

status=0
refused_folders || status=1
exit "$status"
