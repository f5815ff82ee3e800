#!/usr/bin/env bash
# The real program, started for the first time, creates its settings file
# beside the executable, holding only the speech switch in the "voice" section.
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

# A copy of the executable in a folder of its own, so its settings file is new;
# it runs from the folder with the data files, as scripts/run.sh starts it.
mkdir "$scratch/app"
cp "$run_dir/kalvera" "$scratch/app/kalvera"
(cd "$run_dir" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec "$scratch/app/kalvera") >"$scratch/out.txt" 2>&1 &
pid=$!
session_pids+=("$pid")

for _ in $(seq 1 100); do
  [ -e "$scratch/app/kalvera.ini" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done

if [ ! -e "$scratch/app/kalvera.ini" ]; then
  echo "no settings file was created beside the executable"
  cat "$scratch/out.txt"
  exit 1
fi
settings="$(cat "$scratch/app/kalvera.ini")"
if [[ "$settings" != $'[voice]\nvoiceallowed=0' && "$settings" != $'[voice]\nvoiceallowed=1' ]]; then
  echo "the first run's settings file holds more than the speech switch:"
  echo "$settings"
  exit 1
fi
left="$(cd "$scratch/app" && ls -A | grep -v -x -e kalvera -e kalvera.ini || true)"
if [ -n "$left" ]; then
  echo "the write left files behind: $left"
  exit 1
fi
echo "first run: kalvera.ini holds only voiceallowed"
