#!/usr/bin/env bash
# The real program, started with English stored as its language, captions its
# window and menu in English, as a screen reader reads them (accessibility bus).
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
source "$here/support/desktop_session.sh"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  end_desktop_session
  rm -rf "$scratch"
}
trap cleanup EXIT

cp -r "$run_dir"/. "$scratch/"
rm -f "$scratch/ram.dat"
printf '[environment]\r\nlanguage=2000\r\n[voice]\r\nvoiceallowed=0\r\n' >"$scratch/kalvera.ini"

start_desktop_session
(cd "$scratch" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy exec ./kalvera) \
  >"$scratch/out.txt" 2>&1 &
pids+=($!)
if ! /usr/bin/python3 "$here/english_window.py"; then
  cat "$scratch/out.txt"
  exit 1
fi
