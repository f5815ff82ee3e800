# Sourced by the end-to-end scripts that drive the real program's window: a
# virtual X display, a session bus and the accessibility bus, all ended by
# end_desktop_session (call it from the script's EXIT trap). Needs $scratch.
desktop_pids=()
start_desktop_session() {
  export XDG_RUNTIME_DIR="$scratch/xdg-runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  desktop_pids+=($!)
  for _ in $(seq 1 300); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$scratch/display")"
  # The number comes before the server takes connections on a busy machine.
  for _ in $(seq 1 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  eval "$(dbus-launch --sh-syntax)"
  desktop_pids+=("$DBUS_SESSION_BUS_PID")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
  desktop_pids+=($!)
}
end_desktop_session() {
  # A speech-dispatcher the program started on its own in this session.
  local speechd_pid="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
  [ -s "$speechd_pid" ] && kill "$(cat "$speechd_pid")" 2>/dev/null || true
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do kill "${desktop_pids[i]}" 2>/dev/null || true; done
  for pid in "${desktop_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
