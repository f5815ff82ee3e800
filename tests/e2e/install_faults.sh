#!/usr/bin/env bash
# scripts/install.sh where things go wrong (no desktop needed):
#  - a folder a menu entry cannot carry (a control character, a %): refused
#    with the reason, nothing made;
#  - an uninstall whose list names things that are not the installation's:
#    none of them removed, the entries named and kept in the list;
#  - the data folder spelt otherwise at the uninstall (a trailing slash, a
#    symlink): everything removed all the same;
#  - an install that fails half-way: a reinstall leaves the earlier
#    installation whole, a first install leaves what it placed uninstallable;
#  - a user's icon theme cache: it learns of the icon, and forgets it again;
#    one that cannot be updated is reported.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"
export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
id=cz.kalvera.kalvera
out="$scratch/out"

# Every case goes on after a fault, so that one run shows them all; a step
# of a case's own that fails ends the script.
faults=0
fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}
# passed SINCE TEXT: TEXT, when no fault came since SINCE faults.
passed() { [ "$faults" -gt "$1" ] || echo "$2"; }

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
  local since=$faults name home
  local -A reasons=(
    [$'tab\there']="control character"
    [$'new\nline']="control character"
    [$'bell\a']="control character"
    ["100% sure"]="a %"
  )
  for name in "${!reasons[@]}"; do
    home="$scratch/refused/$name"
    if install_into "$home"; then
      fault "refused folders: installed into $(printf %q "$home")"
    elif ! grep -qF "${reasons[$name]}" "$out"; then
      fault "refused folders: for $(printf %q "$name") it said: $(cat "$out")"
    fi
    [ ! -e "$home" ] || fault "refused folders: $(printf %q "$home") was made"
  done
  passed "$since" "refused folders: each refused with its reason, nothing made"
}

hostile_list() {
  local since=$faults home="$scratch/hostile/share" outside="$scratch/hostile/outside"
  local list="$home/kalvera/installed-files"
  install_into "$home" || { fault "hostile list: the install failed: $(cat "$out")"; return; }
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

  ! uninstall_from "$home" || fault "hostile list: the uninstall reported success"
  local entry
  for entry in "${hostile[@]}"; do
    grep -qF -- "$entry" "$out" || fault "hostile list: not named: $entry"
  done
  [ "$(cat "$list" 2>/dev/null)" = "$(printf '%s\n' "${hostile[@]}")" ] ||
    fault "hostile list: the list kept is not the entries left: $(cat "$list" 2>/dev/null || echo '(none)')"
  [ "$(contents "$outside")" = "$before" ] || fault "hostile list: things outside changed"
  [ "$(cat "$home/kalvera/kalvera.ini" 2>/dev/null)" = keep ] || fault "hostile list: the settings were removed"
  local kind path
  while read -r kind path; do
    if [ "$kind" = file ] && [ -e "$path" ]; then fault "hostile list: not removed: $path"; fi
  done <"$scratch/our-list"
  passed "$since" "hostile list: only the installation removed; the uninstall said:"
  [ "$faults" -gt "$since" ] || sed 's/^/  /' "$out"
}

other_spellings() {
  local since=$faults real="$scratch/spelt/share" link="$scratch/spelt/link" pair left
  mkdir -p "$real"
  ln -s "$real" "$link"
  # Installed as the first says, uninstalled as the second.
  local pairs=("$real|$real/" "$real|$link" "$link|$real" "$real|$scratch/spelt/../spelt/share")
  for pair in "${pairs[@]}"; do
    install_into "${pair%%|*}" || { fault "other spellings: the install into ${pair%%|*} failed: $(cat "$out")"; return; }
    uninstall_from "${pair#*|}" || fault "other spellings: the uninstall from ${pair#*|} failed: $(cat "$out")"
    left="$(left_in "$real")"
    [ -z "$left" ] || fault "other spellings: installed into ${pair%%|*}, uninstalled from ${pair#*|}, left: $left"
    rm -rf "${real:?}"/*
  done
  passed "$since" "other spellings: a trailing slash, a symlink either way and a .. all uninstall"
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
  local since=$faults home="$scratch/reinstall/share" failing="$scratch/failing-build" before
  make_failing_build "$failing"
  install_into "$home" || { fault "failed installs: the first install failed: $(cat "$out")"; return; }
  before="$(contents "$home")"
  ! install_into "$home" "$failing" || fault "failed installs: a reinstall with a failing icon tool reported success"
  [ "$(contents "$home")" = "$before" ] ||
    fault "failed installs: the failed reinstall changed the installation:" \
      "$(diff <(echo "$before") <(contents "$home") || true)"
  install_into "$home" || fault "failed installs: the reinstall failed: $(cat "$out")"
  [ "$(listed_files "$home")" = "$(files_in "$home")" ] ||
    fault "failed installs: after the reinstall the list names $(listed_files "$home"), there are $(files_in "$home")"
  uninstall_from "$home" || fault "failed installs: the uninstall failed: $(cat "$out")"
  [ -z "$(left_in "$home")" ] || fault "failed installs: the uninstall left: $(left_in "$home")"

  # A first install stopped at the metainfo folder, after the program, its
  # entry and its icons were placed.
  home="$scratch/first/share"
  mkdir -p "$home"
  echo "not a folder" >"$home/metainfo"
  ! install_into "$home" || fault "failed installs: an install with a file in the way reported success"
  uninstall_from "$home" || fault "failed installs: the uninstall after a failed first install failed: $(cat "$out")"
  [ "$(left_in "$home")" = "./metainfo " ] ||
    fault "failed installs: after a failed first install the uninstall left: $(left_in "$home")"
  passed "$since" "failed installs: the earlier installation whole, everything uninstallable"
}

icon_cache() {
  local since=$faults home="$scratch/cache/share"
  local theme="$home/icons/hicolor"
  # The user's own icon and cache, made before the install (a user's hicolor
  # folder has no index.theme).
  mkdir -p "$theme/48x48/apps"
  convert -size 48x48 xc:red "$theme/48x48/apps/users-own.png"
  gtk-update-icon-cache -q -t "$theme"
  install_into "$home" || { fault "icon cache: the install failed: $(cat "$out")"; return; }
  ! grep -qiE "warning|icon-cache" "$out" || fault "icon cache: the install said: $(cat "$out")"
  grep -qaF "$id" "$theme/icon-theme.cache" || fault "icon cache: the cache does not know the icon"
  uninstall_from "$home" || fault "icon cache: the uninstall failed: $(cat "$out")"
  ! grep -qaF "$id" "$theme/icon-theme.cache" || fault "icon cache: the cache still knows the icon after the uninstall"
  grep -qaF users-own "$theme/icon-theme.cache" || fault "icon cache: the cache lost the user's own icon"
  # A cache that cannot be updated is reported; the installation stands.
  local tools="$scratch/failing-tools"
  mkdir -p "$tools"
  printf '#!/bin/sh
exit 1
' >"$tools/gtk-update-icon-cache"
  chmod +x "$tools/gtk-update-icon-cache"
  PATH="$tools:$PATH" install_into "$home" || fault "icon cache: the install with a failing cache tool failed: $(cat "$out")"
  grep -qF "warning: gtk-update-icon-cache could not update" "$out" ||
    fault "icon cache: a failing gtk-update-icon-cache was not reported: $(cat "$out")"
  passed "$since" "icon cache: updated on install and uninstall, a failure to update reported"
}

refused_folders
hostile_list
other_spellings
failed_installs
icon_cache
[ "$faults" -eq 0 ]
