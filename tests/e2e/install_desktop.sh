#!/usr/bin/env bash
# The per-user installation as a user meets it: scripts/install.sh into a
# temporary home, the files checked by the freedesktop.org validators, the
# program started from its menu entry (gio launch, from the home folder) under
# Xvfb, Ctrl+S heard on the null sink, and the uninstall, which leaves only the
# settings and ram.dat, and with --purge nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
scratch="$(mktemp -d)"
chmod 755 "$scratch"
source scripts/null_sink.sh
source "$here/support/desktop_session.sh"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pkill_program
  end_desktop_session
  stop_null_sink
  rm -rf "$scratch"
}
pkill_program() { # the program started by the launcher: its pid from its folder
  local pid
  for pid in $(pgrep -x kalvera || true); do
    [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$app_dir" ] && kill "$pid" 2>/dev/null || true
  done
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
data_home="$HOME/.local/share"
app_dir="$data_home/kalvera"
id=cz.kalvera.kalvera
start_null_sink
trap cleanup EXIT
start_desktop_session
metacity --sm-disable >"$scratch/metacity.log" 2>&1 &
pids+=($!)

KALVERA_BUILD_DIR="$PWD/build" bash scripts/install.sh >"$scratch/install.log"
entry="$data_home/applications/$id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$data_home/metainfo/$id.metainfo.xml" >/dev/null || fail "appstreamcli validate"
grep -qx "Path=$app_dir" "$entry" || fail "the entry does not start the program in $app_dir"
for size in 16 22 24 32 48 64 128 256; do
  icon="$data_home/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size} px icon"
done
[ -f "$data_home/orca/orca-scripts/kalvera.py" ] || fail "no Orca script"
printf '[voice]\r\nvoiceallowed=1\r\n' >"$app_dir/kalvera.ini"

raw="$scratch/audio.raw"
parec -d kalvera_null.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$raw" &
pids+=($!)
(cd "$HOME" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=pulseaudio gio launch "$entry") \
  >"$scratch/launch.log" 2>&1 || fail "gio launch: $(cat "$scratch/launch.log")"
timeout 120 /usr/bin/python3 "$here/install_desktop.py" "$raw" || fail "the launched program"
xdotool key alt+F4
for _ in $(seq 100); do pgrep -x kalvera >/dev/null || break; sleep 0.1; done
[ -f "$app_dir/ram.dat" ] || fail "no ram.dat in the entry's folder"

bash scripts/install.sh --uninstall >"$scratch/uninstall.log"
left="$(cd "$data_home" && find . -mindepth 1 | sort | tr '\n' ' ')"
[ "$left" = "./kalvera ./kalvera/kalvera.ini ./kalvera/ram.dat " ] || fail "the uninstall left: $left"
bash scripts/install.sh --uninstall --purge >>"$scratch/uninstall.log"
left="$(cd "$data_home" && find . -mindepth 1 | sort | tr '\n' ' ')"
[ -z "$left" ] || fail "the purge left: $left"
echo "install: validated, started from its menu entry, heard, uninstalled to the settings and ram.dat, purged"
