# Sourced by the end-to-end scripts that drive the real program's window: a
# virtual X display, a session bus and the accessibility bus, all ended by
# end_desktop_session (call it from the script's EXIT trap). Needs $scratch;
# start the null sink, when there is one, first.
desktop_pids=()

# Starts Xvfb on a free display and waits until it takes connections. Without
# -noreset the server resets when its last client leaves (the check below, a
# bus launcher) and refuses the program that connects meanwhile. A server that
# never takes connections is ended and another one started.
start_virtual_display() {
  local attempt
  for attempt in 1 2 3; do
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" >>"$scratch/xvfb.log" 2>&1 &
    local xvfb=$!
    for _ in $(seq 1 300); do
      [ -s "$scratch/display" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$scratch/display" ]; then
      export DISPLAY=":$(head -n 1 "$scratch/display")"
      # The number comes before the server takes connections on a busy machine.
      for _ in $(seq 1 300); do
        kill -0 "$xvfb" 2>/dev/null || break
        if xdpyinfo >/dev/null 2>&1; then
          desktop_pids+=("$xvfb")
          return 0
        fi
        sleep 0.1
      done
    fi
    echo "virtual display, attempt $attempt: no connection to ${DISPLAY:-(no number)}" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
  echo "no virtual display could be started; Xvfb said:" >&2
  cat "$scratch/xvfb.log" >&2
  return 1
}

start_desktop_session() {
  # With a null sink of scripts/null_sink.sh the session shares its runtime
  # folder, so the program finds that PulseAudio server.
  if [ -z "${NULL_SINK_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$scratch/xdg-runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
  fi
  start_virtual_display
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
