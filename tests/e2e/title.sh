#!/usr/bin/env bash
# The window's title: the TITLE of the program's add_effect or add_demo line where it gives one
# (the gallery's), "cname" where it gives none (the sample's), as X shows them.
# Usage: title.sh TITLED-PROGRAM TITLE UNTITLED-PROGRAM LOOK
. "$(dirname "$0")/lib.sh"
FX_LOOK=$4
fx_xstart 1024x768
title_of() { # PROGRAM: the name X has for its window
    fx_launch "$1" --window
    local name=
    for _ in $(seq 30); do
        name=$(xdotool search --all --pid "$FX_PID" --name . getwindowname 2>/dev/null | head -n 1) || true
        [ -n "$name" ] && break
        sleep 0.2
    done
    kill "$FX_PID" 2>/dev/null || true
    wait "$FX_PID" 2>/dev/null || true
    FX_PID=
    echo "$name"
}
got=$(title_of "$1")
[ "$got" = "$2" ] || fx_fail "the titled window is called \"$got\", not \"$2\""
echo "ok: $(basename "$1") is \"$got\""
got=$(title_of "$3")
[ "$got" = cname ] || fx_fail "the untitled window is called \"$got\", not \"cname\""
echo "ok: $(basename "$3") is \"$got\""
