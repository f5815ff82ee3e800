#!/usr/bin/env bash
# Installs the program for the current user, without root, under
# $XDG_DATA_HOME (~/.local/share when unset):
#   kalvera/                       the executable and its data files; kalvera.ini
#                                  and ram.dat come there when the program runs
#   applications/<id>.desktop      the menu entry, started in kalvera/
#   icons/hicolor/<size>/apps/     the icon
#   metainfo/<id>.metainfo.xml     the AppStream description
#   orca/orca-scripts/kalvera.py   the Orca script (see the README)
#
#   bash scripts/install.sh                        build and install
#   bash scripts/install.sh --uninstall            remove what was installed;
#                                                  the settings and ram.dat stay
#   bash scripts/install.sh --uninstall --purge    remove the settings and ram.dat too
#
# The list of what was installed (files, and the folders made for them) is
# kept in kalvera/installed-files; the uninstall removes exactly that.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"

app_id=cz.kalvera.kalvera
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share" # a relative value is to be ignored
app_dir="$data_home/kalvera"
manifest="$app_dir/installed-files"
orca_dir="$data_home/orca/orca-scripts"
build_dir="${KALVERA_BUILD_DIR:-$source_dir/build}"
user_files=(kalvera.ini ram.dat)

usage() {
  echo "usage: bash scripts/install.sh [--uninstall [--purge]]" >&2
  exit 2
}

# Removes what the manifest lists: the files, then the folders made for them
# when they are empty (the deepest first).
remove_installed() {
  local entry path
  local -a folders=()
  while IFS= read -r entry; do
    path="${entry#* }"
    # Only what lies under the data folder: a damaged list removes nothing else.
    case "$path" in "$data_home"/*) ;; *) continue ;; esac
    case "$entry" in
      "file "*) rm -f -- "$path" ;;
      "folder "*) folders=("$path" "${folders[@]}") ;;
    esac
  done <"$manifest"
  # Python's compiled copy of the Orca script, made when Orca loaded it.
  rm -f -- "$orca_dir"/__pycache__/kalvera.*.pyc
  rmdir -- "$orca_dir/__pycache__" 2>/dev/null || true
  rm -f -- "$manifest"
  for path in "${folders[@]}"; do rmdir -- "$path" 2>/dev/null || true; done
}

uninstall() {
  local purge="$1"
  if [ ! -f "$manifest" ]; then
    echo "kalvera is not installed in $data_home"
  else
    remove_installed
    echo "removed kalvera from $data_home"
  fi
  if [ "$purge" = yes ]; then
    for name in "${user_files[@]}"; do rm -f -- "${app_dir:?}/$name"; done
    rmdir -- "$app_dir" 2>/dev/null || true
    echo "removed the settings and ram.dat"
  elif [ -d "$app_dir" ]; then
    echo "kept in $app_dir: $(cd "$app_dir" && ls -A | tr '\n' ' ')"
  fi
}

# The lines for the list: the folders that making a folder makes, outermost first.
missing_folders() {
  local folder="$1"
  local -a made=()
  while [ ! -d "$folder" ]; do
    made=("$folder" "${made[@]}")
    folder="$(dirname "$folder")"
  done
  for folder in "${made[@]}"; do echo "folder $folder"; done
}

record() {
  missing_folders "$(dirname "$1")" >>"$manifest.new"
  echo "file $1" >>"$manifest.new"
}

put() { # mode source target
  record "$3"
  install -D -m "$1" -- "$2" "$3"
}

# The menu entry names the folder. A control character (a tab, a new line)
# has no place in a menu entry; a % stops GLib's launchers from finding the
# program, written %% as the rules want or not. Anything else is quoted.
check_path() {
  local why=""
  case "$1" in
    *[[:cntrl:]]*) why="a control character (a tab, a new line or the like)" ;;
    *%*) why="a %, with which the desktop cannot start the program" ;;
  esac
  if [ -n "$why" ]; then
    printf 'install: the folder %q holds %s; set XDG_DATA_HOME to a folder without it\n' "$1" "$why" >&2
    exit 1
  fi
}

# A string value of a desktop entry: a backslash is written \\.
entry_string() { printf '%s' "${1//\\/\\\\}"; }

# The Exec value that starts the program at $1: the path in double quotes,
# where " ` $ and \ take a backslash; then escaped as every string value.
exec_value() {
  local quoted="$1"
  quoted="${quoted//\\/\\\\}"
  quoted="${quoted//\"/\\\"}"
  quoted="${quoted//\`/\\\`}"
  quoted="${quoted//\$/\\\$}"
  entry_string "\"$quoted\""
}

# The menu entry from its template. The values are put in by the shell, not
# by sed, so that no character of the path means anything; quoted, because an
# unquoted & in a replacement stands for the text replaced.
desktop_entry() {
  local entry exec path
  entry="$(<desktop/kalvera.desktop.in)"
  exec="$(exec_value "$app_dir/kalvera")"
  path="$(entry_string "$app_dir")"
  entry="${entry//@EXEC@/"$exec"}"
  entry="${entry//@PATH@/"$path"}"
  entry="${entry//@ID@/"$app_id"}"
  printf '%s\n' "$entry"
}

build() {
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build_dir" --target kalvera wave_bank program_icons
}

install_all() {
  check_path "$app_dir"
  build
  local run_dir="$build_dir/run"
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT

  # A new installation replaces the old one whole.
  [ -f "$manifest" ] && remove_installed
  local made
  made="$(missing_folders "$app_dir")"
  mkdir -p "$app_dir"
  echo -n "${made:+$made$'\n'}" >"$manifest.new"

  record "$app_dir/kalvera"
  install -D -s -m 755 -- "$run_dir/kalvera" "$app_dir/kalvera"
  for name in sounds.dat czech.kbt czech.kky english.kky slovak.kky; do
    put 644 "$run_dir/$name" "$app_dir/$name"
  done

  desktop_entry >"$scratch/$app_id.desktop"
  put 644 "$scratch/$app_id.desktop" "$data_home/applications/$app_id.desktop"

  "$build_dir/tools/program_icons" "$scratch/icons" "$app_id"
  local icon
  for icon in "$scratch"/icons/*/apps/"$app_id.png"; do
    put 644 "$icon" "$data_home/icons/hicolor/${icon#"$scratch/icons/"}"
  done
  # A theme cache that is there already must learn of the new icon.
  if [ -f "$data_home/icons/hicolor/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q "$data_home/icons/hicolor" || true
  fi

  put 644 "desktop/$app_id.metainfo.xml" "$data_home/metainfo/$app_id.metainfo.xml"
  put 644 desktop/orca/kalvera.py "$orca_dir/kalvera.py"

  # The list itself is the last thing the uninstall removes.
  mv -- "$manifest.new" "$manifest"
  echo "installed kalvera into $app_dir"
  echo "menu entry: $data_home/applications/$app_id.desktop"
  validate
}

# The checks of the freedesktop.org tools, where they are installed.
validate() {
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$data_home/applications/$app_id.desktop"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$data_home/metainfo/$app_id.metainfo.xml"
  fi
}

case "${1:-}" in
  "") [ $# -eq 0 ] || usage; install_all ;;
  --uninstall)
    case "${2:-}" in
      "") [ $# -eq 1 ] || usage; uninstall no ;;
      --purge) [ $# -eq 2 ] || usage; uninstall yes ;;
      *) usage ;;
    esac
    ;;
  *) usage ;;
esac
