#!/usr/bin/env bash
# scripts/install.sh where things go wrong (no desktop needed):
#  - a folder a menu entry cannot carry (a control character, a %): refused
#    with the reason, nothing made;
#  - an uninstall whose list names things that are not the installation's:
#    none of them removed, the entries named and kept in the list;
#  - the data folder spelt otherwise at the uninstall (a trailing slash, a
#    symlink): everything removed all the same;
#  - an install that fails half-way: a reinstall leaves the earlier
#    installation whole, a first install leaves what it placed uninstallable.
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
# The files of an installation, and those its list names, without the list.
files_in() { (cd "$1" && find . -type f ! -path ./kalvera/installed-files | sort | tr '\n' ' '); }
listed_files() {
  local entry
  while IFS= read -r entry; do
    [[ "$entry" == "file $1/"* ]] && echo "./${entry#"file $1/"}"
  done <"$1/kalvera/installed-files" | sort | tr '\n' ' '
}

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

hostile_list() {
  local home="$scratch/hostile/share" outside="$scratch/hostile/outside" failed=0
  install_into "$home" || { echo "hostile list: the install failed: $(cat "$out")"; return 1; }
  local list="$home/kalvera/installed-files"
  cp "$list" "$scratch/our-list"
  mkdir -p "$outside/folder" "$outside/empty" "$outside/theme/apps"
  echo keep >"$outside/file"
  echo keep >"$outside/theme/apps/$id.png"
  ln -s "$outside/theme" "$home/icons/hicolor/99x99"
  echo keep >"$home/kalvera/kalvera.ini"
  local hostile=(
    "file $home/../outside/file"
    "folder $outside/empty"
    "file $home/icons/hicolor/99x99/apps/$id.png"
    "file $home/kalvera/kalvera.ini"
    "folder $home/kalvera/../../outside/folder"
  )
  printf '%s\n' "${hostile[@]}" >>"$list"
  local before
  before="$(contents "$outside")"

  if uninstall_from "$home"; then
    echo "hostile list: the uninstall reported success"
    failed=1
  fi
  local entry
  for entry in "${hostile[@]}"; do
    grep -qF -- "$entry" "$out" || { echo "hostile list: not named: $entry"; failed=1; }
  done
  if [ "$(cat "$list" 2>/dev/null)" != "$(printf '%s\n' "${hostile[@]}")" ]; then
    echo "hostile list: the list kept is not the entries left: $(cat "$list" 2>/dev/null || echo '(none)')"
    failed=1
  fi
  [ "$(contents "$outside")" = "$before" ] || { echo "hostile list: things outside changed"; failed=1; }
  [ "$(cat "$home/kalvera/kalvera.ini" 2>/dev/null)" = keep ] || { echo "hostile list: the settings were removed"; failed=1; }
  local kind path
  while read -r kind path; do
    [ "$kind" = file ] && [ -e "$path" ] && { echo "hostile list: not removed: $path"; failed=1; }
  done <"$scratch/our-list"
  if [ "$failed" -eq 0 ]; then
    echo "hostile list: only the installation removed; the uninstall said:"
    sed 's/^/  /' "$out"
  fi
  return "$failed"
}

other_spellings() {
  local real="$scratch/spelt/share" link="$scratch/spelt/link" failed=0
  mkdir -p "$real"
  ln -s "$real" "$link"
  # Installed as the first says, uninstalled as the second.
  local pairs=("$real|$real/" "$real|$link" "$link|$real" "$real|$scratch/spelt/../spelt/share")
  local pair
  for pair in "${pairs[@]}"; do
    install_into "${pair%%|*}" || { echo "other spellings: the install into ${pair%%|*} failed: $(cat "$out")"; return 1; }
    uninstall_from "${pair#*|}" || { echo "other spellings: uninstall from ${pair#*|} failed: $(cat "$out")"; failed=1; }
    local left
    left="$(left_in "$real")"
    [ -z "$left" ] || { echo "other spellings: installed into ${pair%%|*}, uninstalled from ${pair#*|}, left: $left"; failed=1; }
    rm -rf "${real:?}"/*
  done
  [ "$failed" -ne 0 ] || echo "other spellings: a trailing slash, a symlink either way and .. all uninstall"
  return "$failed"
}

# A build folder with nothing to build whose icon tool fails: cmake --build
# needs these three lines of the cache, and ninja finds the targets phony.
make_failing_build() {
  local dir="$1"
  mkdir -p "$dir/tools"
  ln -s "$PWD/build/run" "$dir/run"
  printf 'CMAKE_PROJECT_NAME:STATIC=kalvera\nCMAKE_GENERATOR:INTERNAL=Ninja\nCMAKE_MAKE_PROGRAM:FILEPATH=%s\n' \
    "$(command -v ninja)" >"$dir/CMakeCache.txt"
  echo 'build kalvera wave_bank program_icons: phony' >"$dir/build.ninja"
  printf '#!/bin/sh\necho "program_icons: failing on purpose" >&2\nexit 1\n' >"$dir/tools/program_icons"
  chmod +x "$dir/tools/program_icons"
}

failed_installs() {
  local home="$scratch/reinstall/share" failing="$scratch/failing-build" failed=0 before
  make_failing_build "$failing"
  install_into "$home" || { echo "failed installs: the first install failed: $(cat "$out")"; return 1; }
  before="$(contents "$home")"
  if install_into "$home" "$failing"; then
    echo "failed installs: the reinstall with a failing icon tool reported success"
    failed=1
  fi
  if [ "$(contents "$home")" != "$before" ]; then
    echo "failed installs: the failed reinstall changed the installation:"
    diff <(echo "$before") <(contents "$home") || true
    failed=1
  fi
  install_into "$home" || { echo "failed installs: the reinstall failed: $(cat "$out")"; failed=1; }
  [ "$(listed_files "$home")" = "$(files_in "$home")" ] ||
    { echo "failed installs: after the reinstall the list names $(listed_files "$home"), there are $(files_in "$home")"; failed=1; }
  uninstall_from "$home" || { echo "failed installs: the uninstall failed: $(cat "$out")"; failed=1; }
  [ -z "$(left_in "$home")" ] || { echo "failed installs: the uninstall left: $(left_in "$home")"; failed=1; }

  # A first install stopped at the metainfo folder, after the program, its
  # entry and its icons were placed.
  home="$scratch/first/share"
  mkdir -p "$home"
  echo "not a folder" >"$home/metainfo"
  if install_into "$home"; then
    echo "failed installs: an install with a file in the way reported success"
    failed=1
  fi
  uninstall_from "$home" || { echo "failed installs: the uninstall after a failed first install failed: $(cat "$out")"; failed=1; }
  [ "$(left_in "$home")" = "./metainfo " ] || { echo "failed installs: after a failed first install the uninstall left: $(left_in "$home")"; failed=1; }
  [ "$failed" -ne 0 ] || echo "failed installs: the earlier installation whole, everything uninstallable"
  return "$failed"
}

status=0
refused_folders || status=1
hostile_list || status=1
other_spellings || status=1
failed_installs || status=1
exit "$status"
