#!/usr/bin/env bash
# The real program, started with English stored as its language, captions its
# window and menu in English, as a screen reader reads them (accessibility bus).
set -euo pipefail
source "$(dirname "$0")/support/desktop_session.sh"

copy_program "$scratch/app" $'[environment]\r\nlanguage=2000\r\n[voice]\r\nvoiceallowed=0\r\n'
start_desktop_session
start_program "$scratch/app"
wait_for_window
run_python english_window.py
end_program
