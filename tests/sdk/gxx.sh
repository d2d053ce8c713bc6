#!/bin/bash
# Run by gxx.exe: Debian's MinGW-w64 g++ given Unix paths for the Windows ones (X:\..., -IX:/...,
# -Wa,-IX:/..., -MF X:/...), its dependency output's paths made Windows ones again, and its exit
# code left in the file named first, which gxx.exe waits for. The Wine prefix is the one of the environment.
# g++ is stopped, all it started with it, once gxx.exe has ended (its FILE.alive gone), as a
# Windows host's job ends its compiler. Named gxx32.sh (beside gxx32.exe), it is the 32-bit g++.
unix() {
    if [[ $1 =~ ^(-I|-MF|-o|-Wa,-I)?([A-Za-z]):[\\/](.*)$ ]]; then
        local path=$WINEPREFIX/dosdevices/${BASH_REMATCH[2],,}:/${BASH_REMATCH[3]//\\//}
        printf '%s' "${BASH_REMATCH[1]}$(readlink -m "$path")"
    else printf '%s' "$1"; fi
}
done=$(unix "$1")
shift
args=() deps="" previous=""
for a in "$@"; do
    args+=("$(unix "$a")")
    [ "$previous" = -MF ] && deps=${args[-1]}
    previous=$a
done
gxx=x86_64-w64-mingw32-g++
[[ $0 == *gxx32.sh ]] && gxx=i686-w64-mingw32-g++
setsid "$gxx" "${args[@]}" &
compiler=$!
while kill -0 "$compiler" 2>/dev/null; do
    [ -e "$done.alive" ] || { kill -KILL -- -"$compiler" 2>/dev/null; exit 1; }
    sleep 0.05
done
wait "$compiler"
code=$?
[ -z "$deps" ] || [ ! -f "$deps" ] || sed -i 's| /| Z:/|g' "$deps"
echo "$code" >"$done.part" && mv "$done.part" "$done"
