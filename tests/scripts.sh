#!/usr/bin/env bash
# Every command answers --help with its usage (exit 0) and an option it does not take with its
# usage on standard error (exit 2), before installing or building anything: apt-get, dpkg-query,
# cmake and emcmake are stand-ins here that leave a mark if called.   Usage: scripts.sh ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get dpkg-query cmake emcmake sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
for script in "$root"/scripts/*.sh "$root"/scripts/measure/*.sh; do
    command=${script#"$root"/scripts/}
    command=${command%.sh}
    rc=0
    PATH=$work/bin:$PATH timeout 10 bash "$script" --help >"$work/out" 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || { echo "FAIL: $command --help: exit $rc"; exit 1; }
    grep -q "^usage: bash scripts/$command.sh" "$work/out" ||
        { echo "FAIL: $command --help: $(cat "$work/out")"; exit 1; }
    rc=0
    PATH=$work/bin:$PATH timeout 10 bash "$script" --no-such-option >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] || { echo "FAIL: $command --no-such-option: exit $rc"; exit 1; }
    grep -q 'unknown option "--no-such-option"' "$work/err" && grep -q "^usage:" "$work/err" ||
        { echo "FAIL: $command --no-such-option: $(cat "$work/err")"; exit 1; }
    [ ! -e "$work/called" ] || { echo "FAIL: $command called $(cat "$work/called")"; exit 1; }
    echo "ok: $command"
done
# Bad values and names, refused the same way before anything is installed.
while read -r command args; do
    rc=0
    PATH=$work/bin:$PATH timeout 10 bash "$root/scripts/$command.sh" $args >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] && [ -s "$work/err" ] || { echo "FAIL: $command $args: exit $rc"; exit 1; }
    [ ! -e "$work/called" ] || { echo "FAIL: $command $args called $(cat "$work/called")"; exit 1; }
    echo "ok: $command $args: $(head -1 "$work/err")"
done <<'CASES'
web --port 0
web --port 70000
web --port 08080
web --port
release
release nosuch
release gallery --shot soon
release gallery --seconds 0
release gallery --shot 86401
release gallery plasma
record nosuch out.mp4
run plasmaa
run --live nosuch
run plasma;id
measure/av-sync 0
measure/av-sync soon
CASES
# A name with a typo: the nearest name first.
rc=0
PATH=$work/bin:$PATH timeout 10 bash "$root/scripts/run.sh" plasmaa >"$work/out" 2>"$work/err" || rc=$?
grep -q 'there are (the nearest first): plasma ' "$work/err" ||
    { echo "FAIL: run plasmaa: $(cat "$work/err")"; exit 1; }
echo "ok: run plasmaa names plasma first"
