#!/usr/bin/env bash
# The live host and a file added to an effect's DATA folder while it runs, with --data FOLDER and
# under a build's table made before the file came (the build not run again): the new file
# reaches the effect at once, without a save of the source; the second is said as read from disk.
# A --data item is found from the current folder, its files named from the source's; a folder
# carries what a build's table would (no sync editor's document).
# Usage: livenewdata.sh FXLIVE PROBE DATA_DIR LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1 data=$3
FX_LOOK=$4
source=$FX_WORK/newdata.cpp # a name no build's table has (the probe's own has files)
cp "$2" "$source"
mkdir "$FX_WORK/files"
echo one >"$FX_WORK/files/a.txt"
echo '<sync/>' >"$FX_WORK/files/doc.rocket" # the sync editor's: no data, as a build's table has it
cd "$FX_WORK"

seen() { # TEXT: what the probe prints of a file it was given
    local i
    for i in $(seq 300); do
        grep -qF "$1" "$FX_WORK/stdout" && return 0
        sleep 0.1
    done
    fx_fail "the effect never had \"$1\": $(cat "$FX_WORK/stdout" "$FX_WORK/stderr")"
}
ended() {
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
}

fx_xstart 1024x768
# Given from another folder than the source's: the item by its path from there, its files named
# from the source's folder.
cd files
fx_launch "$fxlive" --data . "$source"
cd "$FX_WORK"
seen "data files/a.txt 4 "
echo two >files/b.txt
seen "data files/b.txt 4 "
! grep -q "doc.rocket" "$FX_WORK/stdout" || fx_fail "the sync editor's document was carried as data"
ended
echo "ok: a file added to a folder given with --data reaches the effect"

# The build's table and description as the build wrote them before the files came: no file in
# the table, the folder named as its DATA.
table=$data/livenewdata-$$.cpp
trap 'rm -f "$table" "${table%.cpp}.files"; fx_cleanup' EXIT
printf '#include "data/table.h"\n[[maybe_unused]] static const int registered = (DATA_SetFiles(nullptr, 0), 0);\n' >"$table"
printf 'name livenewdata\nsource %s\nroot %s\ndata %s\n' "$(realpath "$source")" "$FX_WORK" \
    "$FX_WORK/files" >"${table%.cpp}.files"
: >"$FX_WORK/stdout"
fx_launch "$fxlive" "$source"
seen "data files/b.txt 4 "
grep -q "livenewdata's DATA holds 2 files, its table 0: the files read from disk; re-run the build" \
    "$FX_WORK/stderr" || fx_fail "the files read from disk were not said: $(cat "$FX_WORK/stderr")"
echo three >files/c.txt
seen "data files/c.txt 6 "
ended
echo "ok: a file added to a built effect's DATA folder reaches it, said as read from disk"
