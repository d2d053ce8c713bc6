#!/usr/bin/env bash
# The display going away under a running program: its X server is stopped. The program ends as a
# failure within 2 s, its shutdown hook run, the loss said on standard error, nothing of it left.
#   Usage: displaygone.sh CASE PROGRAM [LOOK]
# CASE: hooks (an 8-bit probe that says when its shutdown hook runs), effect (any program, with
# its music through SDL's disk driver), live (the live host, the hooks probe as its effect, a
# build running when the display goes).
. "$(dirname "$0")/lib.sh"
case_name=$1
program=$2
FX_LOOK=${3:-}
shutdown_said=true
mkdir -p "$FX_WORK/tmp"
export TMPDIR=$FX_WORK/tmp

fx_xstart 1024x768
case $case_name in
hooks) "$program" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" & FX_PID=$! ;;
effect)
    shutdown_said=false
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$FX_WORK/played.raw" \
        "$program" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    ;;
live)
    fx_live_copy "$FX_ROOT/tests/probes/hooks.cpp"
    "$program" "$source" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    ;;
*) fx_fail "unknown case $case_name" ;;
esac
# Its window up first: the live host shows one only after its first build, which a machine busy
# with other tests can take seconds over.
shown=
for _ in $(seq 300); do
    kill -0 "$FX_PID" 2>/dev/null || fx_fail "the program ended before the test: $(cat "$FX_WORK/stderr")"
    shown=$(xdotool search --onlyvisible --pid "$FX_PID" 2>/dev/null || true)
    [ -z "$shown" ] || break
    sleep 0.2
done
[ -n "$shown" ] || fx_fail "no window of the program's within 60 s: $(cat "$FX_WORK/stderr")"
sleep 1
if [ "$case_name" = live ]; then # a save, so that a compiler runs when the display goes
    echo "// saved" >>"$source"
    sleep 0.2
fi
fx_xstop
start=$(date +%s%N)
fx_wait_end 5
took=$((($(date +%s%N) - start) / 1000000))
echo "ended $took ms after the display went away, exit $FX_RC"
[ "$took" -lt 2000 ] || fx_fail "it took $took ms to end"
[ "$FX_RC" -eq 1 ] || fx_fail "exit code $FX_RC, not 1: $(cat "$FX_WORK/stderr")"
grep -q "The display went away" "$FX_WORK/stderr" ||
    fx_fail "the loss was not said: $(cat "$FX_WORK/stderr")"
! $shutdown_said || grep -q "VIS_Shutdown ran" "$FX_WORK/stdout" ||
    fx_fail "VIS_Shutdown did not run: $(cat "$FX_WORK/stdout")"
left=$(pgrep -f "$FX_WORK" || true)
[ -z "$left" ] || fx_fail "processes left: $(ps -o pid,args -p "${left//$'\n'/,}")"
[ -z "$(ls -A "$FX_WORK/tmp")" ] || fx_fail "left in the temporary folder: $(ls -A "$FX_WORK/tmp")"
echo ok
