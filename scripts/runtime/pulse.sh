# Sourced by the tests and measurements of the sound as heard.

# fx_pulse_server WORK: a PulseAudio server of our own under WORK, its one sink a null sink
# (fxnull) whose monitor can be recorded; sets FX_PULSE_PID to its process.
fx_pulse_server() {
    export PULSE_RUNTIME_PATH=$1/pulse PULSE_STATE_PATH=$1/pulse XDG_RUNTIME_DIR=$1
    mkdir -p "$PULSE_RUNTIME_PATH"
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
        --load="module-native-protocol-unix" --load="module-null-sink sink_name=fxnull" \
        >"$1/pulse.log" 2>&1 &
    FX_PULSE_PID=$!
    local i
    for i in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink fxnull
}
