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
# kept in kalvera/installed-files; the uninstall removes what it names, but
# only where the install puts its files: entries elsewhere stay in the list,
# and the uninstall names them and fails. The files are made ready in a
# scratch folder first, so an install that fails leaves an earlier one whole.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"

app_id=cz.kalvera.kalvera
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share" # a relative value is to be ignored
# One spelling for the install and the uninstall: a trailing slash, a
# symlinked home or a .. name the same files.
data_home="$(realpath -m -- "$data_home")"
app_dir="$data_home/kalvera"
manifest="$app_dir/installed-files"
orca_dir="$data_home/orca/orca-scripts"
build_dir="${KALVERA_BUILD_DIR:-$source_dir/build}"
# The program's files in kalvera/; the settings and ram.dat there are the user's.
app_files=(kalvera kalvera-basic sounds.dat czech.kbt czech.kky english.kky slovak.kky programs/sibenice.bas)
user_files=(kalvera.ini ram.dat)

usage() {
  echo "usage: bash scripts/install.sh [--uninstall [--purge]]" >&2
  exit 2
}

# Whether a place in the data folder (a path relative to it) is one where the
# install puts a file, or a folder it makes for one. A list naming anything
# else was not written by the install, and the uninstall leaves that alone.
# (A file a later version no longer installs must stay named here, or that
# version cannot remove it.)
is_our_file() {
  local name size
  case "$1" in
    "applications/$app_id.desktop" | "metainfo/$app_id.metainfo.xml" | orca/orca-scripts/kalvera.py) return 0 ;;
    kalvera/*)
      for name in "${app_files[@]}"; do [ "$1" = "kalvera/$name" ] && return 0; done
      ;;
    icons/hicolor/*)
      size="${1#icons/hicolor/}"
      size="${size%%/*}"
      [ "$1" = "icons/hicolor/$size/apps/$app_id.png" ] && return 0
      ;;
  esac
  return 1
}

is_our_folder() {
  local size
  case "$1" in
    kalvera | kalvera/programs | applications | metainfo | orca | orca/orca-scripts | icons | icons/hicolor) return 0 ;;
    icons/hicolor/*)
      size="${1#icons/hicolor/}"
      size="${size%%/*}"
      [ "$1" = "icons/hicolor/$size" ] || [ "$1" = "icons/hicolor/$size/apps" ]
      ;;
    *) return 1 ;;
  esac
}

# Prints where a listed path lies in the data folder, relative to it. The
# folders on the way are resolved, so that a symlink among them cannot lead
# out; the last name is not (removing a symlink removes the link). Fails for
# a path with a .. in it and for one outside the data folder.
place_of() {
  local path="$1" parent
  [[ "$path" == /* ]] || return 1
  case "$path/" in */../*) return 1 ;; esac
  parent="$(realpath -m -- "$(dirname -- "$path")")" || return 1
  path="$parent/$(basename -- "$path")"
  case "$path" in
    "$data_home"/?*) printf '%s\n' "${path#"$data_home"/}" ;;
    *) return 1 ;;
  esac
}

# Whether a folder is the data folder or one above it: earlier lists named
# those the install made, and they stay.
holds_data_home() {
  local folder
  folder="$(realpath -m -- "$1")" || return 1
  case "$data_home/" in "${folder%/}"/*) return 0 ;; esac
  return 1
}

# Removes what LIST names: the files, then, when every one is gone, LIST
# itself, then the folders left empty, the deepest first. The entries left
# alone (not the installation's, or not removable) stay in LIST and are printed.
remove_listed() {
  local list="$1" entry kind where folder
  local -a folders=() left=()
  while IFS= read -r entry || [ -n "$entry" ]; do
    [ -n "$entry" ] || continue
    kind="${entry%% *}"
    if ! where="$(place_of "${entry#* }")"; then
      [ "$kind" = folder ] && holds_data_home "${entry#* }" && continue
      left+=("$entry")
    elif [ "$kind" = file ] && is_our_file "$where"; then
      rm -f -- "$data_home/$where" 2>/dev/null || left+=("$entry")
    elif [ "$kind" = folder ] && is_our_folder "$where"; then
      folders+=("$data_home/$where")
    else
      left+=("$entry")
    fi
  done <"$list"
  if [ ${#left[@]} -eq 0 ]; then
    rm -f -- "$list"
  else
    printf '%s\n' "${left[@]}" | tee -- "$list"
  fi
  # A folder sorts before the folders in it.
  [ ${#folders[@]} -eq 0 ] || printf '%s\n' "${folders[@]}" | LC_ALL=C sort -ru |
    while IFS= read -r folder; do rmdir -- "$folder" 2>/dev/null || true; done
}

# Python's compiled copy of the Orca script, made when Orca loaded it.
remove_compiled_orca_script() {
  [ "$(realpath -m -- "$orca_dir")" = "$orca_dir" ] || return 0
  rm -f -- "$orca_dir"/__pycache__/kalvera.*.pyc
  rmdir -- "$orca_dir/__pycache__" 2>/dev/null || true
}

# A theme cache that is there already must learn of the icon's coming and
# going, or the desktop goes by the stale one. A user's hicolor folder has no
# index.theme (-t); -f, as the cache may be no older than the change by the clock.
update_icon_cache() {
  local theme="$data_home/icons/hicolor"
  [ -f "$theme/icon-theme.cache" ] || return 0
  if ! command -v gtk-update-icon-cache >/dev/null; then
    echo "install: warning: no gtk-update-icon-cache to update $theme/icon-theme.cache; the desktop may go by the old icons" >&2
  elif ! gtk-update-icon-cache -q -t -f "$theme"; then
    echo "install: warning: gtk-update-icon-cache could not update $theme/icon-theme.cache; the desktop may go by the old icons" >&2
  fi
}

uninstall() {
  local purge="$1" kept="" name
  if [ ! -f "$manifest" ]; then
    echo "kalvera is not installed in $data_home"
  else
    remove_compiled_orca_script
    kept="$(remove_listed "$manifest")"
    update_icon_cache
    if [ -z "$kept" ]; then
      echo "removed kalvera from $data_home"
    else
      {
        echo "install: removed kalvera from $data_home except these entries of its list,"
        echo "which are not the installation's files or could not be removed:"
        printf '%s\n' "$kept" | sed 's/^/  /'
        echo "They stay in $manifest; look at them there."
      } >&2
    fi
  fi
  if [ "$purge" = yes ]; then
    for name in "${user_files[@]}"; do rm -f -- "${app_dir:?}/$name"; done
    rmdir -- "$app_dir" 2>/dev/null || true
    echo "removed the settings and ram.dat"
  elif [ -d "$app_dir" ]; then
    echo "kept in $app_dir: $(find "$app_dir" -mindepth 1 -maxdepth 1 -printf '%f ')"
  fi
  [ -z "$kept" ]
}

# The lines for the list: the folders in the data folder that making a folder
# makes, outermost first.
missing_folders() {
  local folder="$1"
  local -a made=()
  while [ ! -d "$folder" ] && [[ "$folder" == "$data_home"/* ]]; do
    made=("$folder" "${made[@]}")
    folder="$(dirname "$folder")"
  done
  for folder in "${made[@]}"; do echo "folder $folder"; done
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
  cmake --build "$build_dir" --target kalvera kalvera-basic wave_bank program_icons
}

# Everything made ready in $stage, laid out as in the data folder, and
# checked there: a step that fails leaves the data folder as it was.
stage_all() {
  local run_dir="$build_dir/run" name icon
  for name in "${app_files[@]}"; do
    install -D -m 644 -- "$run_dir/$name" "$stage/kalvera/$name"
  done
  install -s -m 755 -- "$run_dir/kalvera" "$stage/kalvera/kalvera"
  install -s -m 755 -- "$run_dir/kalvera-basic" "$stage/kalvera/kalvera-basic"
  mkdir -p "$stage/applications"
  desktop_entry >"$stage/applications/$app_id.desktop"
  "$build_dir/tools/program_icons" "$scratch/icons" "$app_id"
  for icon in "$scratch"/icons/*/apps/"$app_id.png"; do
    install -D -m 644 -- "$icon" "$stage/icons/hicolor/${icon#"$scratch/icons/"}"
  done
  install -D -m 644 -- "desktop/$app_id.metainfo.xml" "$stage/metainfo/$app_id.metainfo.xml"
  install -D -m 644 -- desktop/orca/kalvera.py "$stage/orca/orca-scripts/kalvera.py"
  validate "$stage"
}

# The checks of the freedesktop.org tools, where they are installed.
validate() {
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$1/applications/$app_id.desktop"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$1/metainfo/$app_id.metainfo.xml"
  fi
}

# A staged file put in its place in the data folder: copied beside it and
# renamed over it, so that the old file stays whole until the new one is.
put_in_place() {
  local target="$data_home/$1" mode=644
  [ -x "$stage/$1" ] && mode=755
  mkdir -p -- "$(dirname -- "$target")" &&
    install -m "$mode" -- "$stage/$1" "$target.new" &&
    mv -f -- "$target.new" "$target" && return 0
  rm -f -- "$target.new"
  return 1
}

install_all() {
  check_path "$app_dir"
  build
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  stage="$scratch/stage"
  stage_all

  local -a files=()
  local file
  mapfile -t files < <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  for file in "${files[@]}"; do
    missing_folders "$data_home/$(dirname -- "$file")"
    echo "file $data_home/$file"
  done | awk '!seen[$0]++' >"$scratch/list"

  # While the files are placed the list names the earlier installation's and
  # this one's, so that an install stopped half-way leaves a list that
  # removes both.
  mkdir -p -- "$app_dir"
  { [ ! -f "$manifest" ] || cat -- "$manifest"; cat -- "$scratch/list"; } | awk '!seen[$0]++' >"$manifest.new"
  mv -f -- "$manifest.new" "$manifest"
  for file in "${files[@]}"; do
    if ! put_in_place "$file"; then
      echo "install: could not put $data_home/$file in place; install again, or remove what is there with --uninstall" >&2
      exit 1
    fi
  done

  # What the earlier installation had and this one has not goes; its folders
  # stay listed, for the uninstall to remove when they are empty. A file is
  # known by its place, however the earlier list spelt it.
  local -A placed=()
  local entry where kept
  for file in "${files[@]}"; do placed[$file]=1; done
  while IFS= read -r entry; do
    [[ "$entry" == "file "* ]] || continue
    where="$(place_of "${entry#file }")" && [ -n "${placed[$where]:-}" ] && continue
    echo "$entry"
  done <"$manifest" >"$scratch/stale"
  kept="$(remove_listed "$scratch/stale")"
  if [ -n "$kept" ]; then
    echo "install: the earlier list names what is not the installation's; it stays listed:" >&2
    printf '%s\n' "$kept" | sed 's/^/  /' >&2
  fi
  { cat -- "$scratch/list"; grep '^folder ' "$manifest" || true; [ -z "$kept" ] || printf '%s\n' "$kept"; } |
    awk '!seen[$0]++' >"$manifest.new"
  mv -f -- "$manifest.new" "$manifest"

  update_icon_cache
  echo "installed kalvera into $app_dir"
  echo "menu entry: $data_home/applications/$app_id.desktop"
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
