#!/usr/bin/env bash
# Makes docs/scheme-<name>.png: the real program's window at 200 % in each
# colour scheme during a game (tests/e2e/support/desktop_session.sh: Xvfb
# 1280 x 1024 and metacity). Run after a build.
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/support/desktop_session.sh"

# 200 %, black on white to start from.
copy_program "$scratch/app" $'[voice]\r\nvoiceallowed=0\r\n[display]\r\nzoom=200\r\nscheme=0\r\n'
start_desktop_session
start_program "$scratch/app"
wait_for_window
for key in ctrl+s n n a e i o u r; do
  xdotool key "$key"
  sleep 0.4
done
sleep 1
mkdir -p docs
for name in black-on-white white-on-black yellow-on-black black-on-yellow; do
  import -frame -window "$window" "docs/scheme-$name.png"
  echo "docs/scheme-$name.png written"
  xdotool key ctrl+k
  sleep 1
done
end_program
