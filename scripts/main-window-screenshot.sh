#!/usr/bin/env bash
# Makes docs/main-window.png: the real program under a virtual X display (with
# twm for the window title), a game started and a few letters typed, then the
# window with its frame. Run after a build.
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
printf '[voice]\r\nvoiceallowed=0\r\n' >"$scratch/app/kalvera.ini"

start_desktop_session
# Windows placed where they ask, without waiting for a mouse click; a title
# font that has the Czech letters (xfonts-base).
printf 'RandomPlacement\nUsePPosition "on"\nTitleFont "-misc-fixed-bold-r-normal--13-*-*-*-*-*-*-*"\nMenuFont "fixed"\nIconFont "fixed"\nResizeFont "fixed"\nIconManagerFont "fixed"\n' >"$scratch/twmrc"
LANG=C.UTF-8 twm -f "$scratch/twmrc" >/dev/null 2>&1 &
desktop_pids+=($!)
(cd "$scratch/app" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec ./kalvera) >/dev/null 2>&1 &
program=$!
window="$(xdotool search --sync --name '^kalvera - ' | head -1)"
xdotool windowfocus --sync "$window"
for key in ctrl+s n n a e i o u r s t l k; do
  xdotool key "$key"
  sleep 0.4
done
sleep 1
mkdir -p docs
import -frame -window "$window" docs/main-window.png
echo "docs/main-window.png written"
