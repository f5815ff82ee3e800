#!/usr/bin/env bash
# Makes docs/scheme-<name>.png: the real program's window at 200 % in each
# colour scheme during a game, on a virtual X display (1280 x 1024) with
# metacity. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch="$(mktemp -d)"
source tests/e2e/support/desktop_session.sh
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  end_desktop_session
  rm -rf "$scratch"
}
trap cleanup EXIT

cp -r build/run/. "$scratch/app"
rm -f "$scratch/app/ram.dat"
# 200 %, black on white to start from.
printf '[voice]\r\nvoiceallowed=0\r\n[display]\r\nzoom=200\r\nscheme=0\r\n' >"$scratch/app/kalvera.ini"

start_desktop_session
metacity --sm-disable >/dev/null 2>&1 &
desktop_pids+=($!)
(cd "$scratch/app" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec ./kalvera) >/dev/null 2>&1 &
program=$!
window="$(xdotool search --sync --name '^kalvera - ' | head -1)"
for _ in $(seq 1 20); do xdotool windowfocus --sync "$window" 2>/dev/null && break; sleep 0.5; done
for key in ctrl+s n n a e i o u r; do
  xdotool key --window "$window" "$key"
  sleep 0.4
done
sleep 1
mkdir -p docs
for name in black-on-white white-on-black yellow-on-black black-on-yellow; do
  import -frame -window "$window" "docs/scheme-$name.png"
  echo "docs/scheme-$name.png written"
  xdotool key --window "$window" ctrl+k
  sleep 1
done
