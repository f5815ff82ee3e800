# Sourced: a PulseAudio server of our own with a null sink "kalvera_null" whose
# monitor can be recorded. It runs headless (also as root) in a private
# XDG_RUNTIME_DIR, so speech-dispatcher, started by the program, is ours too.
#   start_null_sink    exports XDG_RUNTIME_DIR and PULSE_SERVER, starts the server
#   stop_null_sink     ends the server and the speech-dispatcher started under it
#   add_null_sink NAME     one more null sink, for a program's sound apart from the rest
#   record_null_sink FILE [SINK]  records the sink's monitor into FILE; $recorder is the recorder

start_null_sink() {
  NULL_SINK_DIR="$(mktemp -d /tmp/kalvera-sink.XXXXXX)"
  chmod 700 "$NULL_SINK_DIR"
  export XDG_RUNTIME_DIR="$NULL_SINK_DIR"
  export PULSE_SERVER="unix:$NULL_SINK_DIR/pulse/native"
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=kalvera_null rate=48000" \
    --load="module-native-protocol-unix" \
    --log-target="file:$NULL_SINK_DIR/pulse.log"
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  timeout --foreground 10 pactl set-default-sink kalvera_null
}

stop_null_sink() {
  local pid_file
  for pid_file in "$NULL_SINK_DIR"/speech-dispatcher/pid/*.pid "$NULL_SINK_DIR"/pulse/pid; do
    [ -f "$pid_file" ] && kill "$(cat "$pid_file")" 2>/dev/null || true
  done
  sleep 0.2
  rm -rf "$NULL_SINK_DIR"
}

add_null_sink() {
  timeout --foreground 10 pactl load-module module-null-sink sink_name="$1" rate=48000 >/dev/null
}

# Raw 48 kHz 16-bit mono, in the background; returns once the first samples are
# in FILE (5 s at the most).
record_null_sink() {
  parec -d "${2:-kalvera_null}.monitor" --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$1" &
  recorder=$!
  for _ in $(seq 1 100); do [ -s "$1" ] && break; sleep 0.05; done
}
