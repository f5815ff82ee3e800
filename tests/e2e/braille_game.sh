#!/usr/bin/env bash
# A hangman game played in Braille mode on the real program, under Xvfb with an
# accessibility bus, and the Braille switch surviving a restart.
set -euo pipefail
cd "$(dirname "$0")/../.."
here="$PWD/tests/e2e"
run_dir="$PWD/build/run"
scratch="$(mktemp -d)"
source "$here/support/desktop_session.sh"
cleanup() {
  end_desktop_session
  rm -rf "$scratch"
}
trap cleanup EXIT

# The executable in a folder of its own, so its settings file starts new.
cp "$run_dir/kalvera" "$scratch/kalvera"

start_desktop_session
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/audio.raw"
if ! /usr/bin/python3 "$here/braille_game.py" "$run_dir" "$scratch/kalvera" "$scratch/out.txt"; then
  echo "program output:"
  cat "$scratch/out.txt"
  exit 1
fi
