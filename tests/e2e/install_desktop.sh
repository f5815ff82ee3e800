#!/usr/bin/env bash
# The per-user installation as a user meets it: scripts/install.sh into a
# temporary home whose name holds the characters a menu entry must quote or
# escape (a space, & | ' " $ ` \), the files checked by the freedesktop.org
# validators, the program started from its menu entry (gio launch, from the
# home folder) in its folder, Ctrl+S heard on the null sink, and the
# uninstall, which leaves only the settings and ram.dat, and with --purge
# nothing. tests/e2e/install_faults.sh has the installer's faults.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

use_null_sink
start_desktop_session
export HOME="$scratch/Tom & Jerry | 'x' \"q\" \$HOME \`b\` \\ home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
data_home="$HOME/.local/share"
app_dir="$data_home/kalvera"
id=cz.kalvera.kalvera

KALVERA_BUILD_DIR="$PWD/build" within 240 bash scripts/install.sh >"$scratch/install.log" 2>&1 ||
  fail "the install: $(cat "$scratch/install.log")"
entry="$data_home/applications/$id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$data_home/metainfo/$id.metainfo.xml" >/dev/null || fail "appstreamcli validate"
for size in 16 22 24 32 48 64 128 256; do
  icon="$data_home/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size} px icon"
done
[ -f "$data_home/orca/orca-scripts/kalvera.py" ] || fail "no Orca script"
printf '[voice]\r\nvoiceallowed=1\r\n' >"$app_dir/kalvera.ini"

record_null_sink "$scratch/audio.raw"
session_pids+=("$recorder")
(cd "$HOME" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio within 30 gio launch "$entry") \
  >"$scratch/launch.log" 2>&1 || fail "gio launch: $(cat "$scratch/launch.log")"
# The launcher's child is no child of this script: found by its folder.
for _ in $(seq 100); do
  for pid in $(pgrep -x kalvera || true); do
    [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$app_dir" ] && program="$pid"
  done
  [ -n "$program" ] && break
  sleep 0.1
done
[ -n "$program" ] || fail "the menu entry started no program in $app_dir"
session_pids+=("$program")
wait_for_window
run_python install_desktop.py "$scratch/audio.raw"
activate_window
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "Alt+F4 did not end the program"
[ -f "$app_dir/ram.dat" ] || fail "no ram.dat in the entry's folder"

bash scripts/install.sh --uninstall >"$scratch/uninstall.log"
left="$(cd "$data_home" && find . -mindepth 1 | sort | tr '\n' ' ')"
[ "$left" = "./kalvera ./kalvera/kalvera.ini ./kalvera/ram.dat " ] || fail "the uninstall left: $left"
bash scripts/install.sh --uninstall --purge >>"$scratch/uninstall.log"
left="$(cd "$data_home" && find . -mindepth 1 | sort | tr '\n' ' ')"
[ -z "$left" ] || fail "the purge left: $left"
echo "install into \"$(basename "$HOME")\": validated, started from its menu entry, heard, uninstalled to the settings and ram.dat, purged"
