#!/usr/bin/env bash
# Makes docs/main-window.png: the real program under a virtual X display with a
# window manager (tests/e2e/support/desktop_session.sh), a game started and a
# few letters typed, then the window with its frame. Run after a build.
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/support/desktop_session.sh"

copy_program "$scratch/app" $'[voice]\r\nvoiceallowed=0\r\n'
start_desktop_session
start_program "$scratch/app"
wait_for_window
for key in ctrl+s n n a e i o u r s t l k; do
  xdotool key "$key"
  sleep 0.4
done
sleep 1
mkdir -p docs
import -frame -window "$window" docs/main-window.png
echo "docs/main-window.png written"
