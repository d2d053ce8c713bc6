#!/usr/bin/env bash
# The SDK's CMake package: a user's folder holding only a CMakeLists.txt (find_package(fxframe),
# add_effect) and the effect's source builds with the SDK's MinGW toolchain file, and the program
# shows the effect under Wine; the SDK's examples (an effect with data, a demo of two parts)
# build for 32 and 64 bits; a compiler the libraries are not for is told so at configure time.
# Usage: cmake.sh SDK_ZIP LOOK
. "$(dirname "$0")/lib.sh"
user=$FX_WORK/user
mkdir -p "$user"
cp "$FX_ROOT/effect/sample.cpp" "$user/line.cpp"
cat >"$user/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(line CXX)
find_package(fxframe REQUIRED)
add_effect(line line.cpp)
CMAKE
build() { # SOURCE BUILD ARCH
    cmake -S "$1" -B "$2" -DCMAKE_TOOLCHAIN_FILE="$sdk/cmake/mingw-$3.cmake" \
        -DCMAKE_PREFIX_PATH="$sdk" >"$FX_WORK/cmake.log" 2>&1 &&
        cmake --build "$2" -j"$(nproc)" >>"$FX_WORK/cmake.log" 2>&1 ||
        { tail -30 "$FX_WORK/cmake.log"; fx_fail "$1 did not build for $3 with the SDK"; }
}
build "$user" "$FX_WORK/b-user" x86_64
echo "ok: a user's folder builds with find_package(fxframe)"

for example in sample fire zoomer demo; do
    for arch in i686 x86_64; do
        build "$sdk/examples/$example" "$FX_WORK/b-$example-$arch" "$arch"
    done
done
want() { # EXE FORMAT
    x86_64-w64-mingw32-objdump -f "$1" | grep -q "file format $2" || fx_fail "$1 is not $2"
}
want "$FX_WORK/b-demo-i686/twoparts.exe" pei-i386
want "$FX_WORK/b-zoomer-x86_64/zoomer.exe" pei-x86-64
echo "ok: the examples build for 32 and 64 bits"

# Built for Linux, the package says what it is for.
if cmake -S "$user" -B "$FX_WORK/b-linux" -DCMAKE_PREFIX_PATH="$sdk" >"$FX_WORK/linux.log" 2>&1; then
    fx_fail "the package was found for a Linux compiler"
fi
tr -s ' \n' ' ' <"$FX_WORK/linux.log" |
    grep -q "holds libraries for i686, x86_64 (x86_64 and i686: MinGW-w64 g++ on Windows" ||
    fx_fail "no word on what the libraries are for: $(cat "$FX_WORK/linux.log")"
echo "ok: another compiler is told what the libraries are for"

# The one g++ line of README.txt, as it gives it, here with Debian's MinGW-w64 g++.
line=$(sed -n '/^    g++ -O2/,/^(one line)/p' "$sdk/README.txt" | sed '$d' | tr -s ' \n' ' ')
line=${line//C:\\path\\to\\fxframe-sdk/$sdk}
line=${line//\\//}
line=${line/g++/x86_64-w64-mingw32-g++}
line=${line/effect.cpp/$user/line.cpp}
line=${line/-o effect.exe/-o $FX_WORK/hand.exe}
(cd "$FX_WORK" && eval "$line") || fx_fail "README.txt's g++ line did not build: $line"
echo "ok: README.txt's g++ line builds"

fx_xstart 1024x768
fx_sdk_prefix desktop
diagonal() { "$FX_LOOK" diagonal "$1" 0 0 1; }
fx_launch "$FX_WINE" "$FX_WORK/b-user/line.exe"
fx_until_screen 10 diagonal || fx_fail "the user's program does not show the sample's diagonal"
xdotool key Escape
fx_wait_end 10
fx_wine_ended "after Esc"
echo "ok: the user's program shows the effect and ends with Esc"
fx_launch "$FX_WINE" "$FX_WORK/hand.exe"
fx_until_screen 10 diagonal || fx_fail "the program of README.txt's line does not show the diagonal"
xdotool key Escape
fx_wait_end 10
echo "ok: so does the program of README.txt's g++ line"

# fxlive.exe --exe --data --title: the zoomer's picture built into its program, which starts with
# it, its window titled as asked. The files are named from the source's folder: the source is put
# where its CMakeLists.txt is.
zoomer=$sdk/examples/zoomer
cp "$zoomer/effect/zoomer.cpp" "$zoomer/"
FX_RC=0
"$FX_WINE" "$sdk/bin/fxlive.exe" --exe --compiler "$gxx" --data "$(fx_win "$zoomer/effect/zoomer")" \
    --title 'Zoom "in"' "$(fx_win "$zoomer/zoomer.cpp")" 2>"$FX_WORK/exe.err" || FX_RC=$?
fx_wine_exit 0 "from --exe --data" "$(cat "$FX_WORK/exe.err")"
fx_launch "$FX_WINE" "$zoomer/zoomer.exe"
sleep 2
kill -0 "$FX_PID" || fx_fail "the zoomer built with --exe --data ended: its picture is not in it"
xdotool search --name '^Zoom "in"$' >/dev/null || fx_fail "the program's window is not titled by --title"
xdotool key Escape
fx_wait_end 10
fx_wine_ended "after Esc"
echo "ok: --exe --data builds the files into the program"

# A demo of the SDK's examples, live: its build's description run by fxlive.exe, a part's save
# swapped in; the part in C swapped in by TinyCC first, its table's files read from disk.
demo=$FX_WORK/b-demo-x86_64/data/twoparts.demo
[ -f "$demo" ] || fx_fail "the demo's build made no description for the live host"
fx_launch "$FX_WINE" "$sdk/bin/fxlive.exe" --compiler "$gxx" "$(fx_win "$demo")"
fx_until_said "save a part's source to swap it in" 60
sed -i 's/+ 64) & 255/+ 0) \& 255/' "$sdk/examples/demo/plasma.cpp"
fx_until_said "swapped in" 60
sed -i 's/int32_t i = 0; i < 256; i++/int32_t i = 0; i < 255; i++/' "$sdk/examples/demo/fire.c"
fx_until_said "quick: swapped in" 60
! grep -q "refused the source" "$FX_WORK/stderr" ||
    fx_fail "the C part was refused by TinyCC: $(cat "$FX_WORK/stderr")"
xdotool key Escape
fx_wait_end 10
fx_wine_ended "after Esc"
echo "ok: fxlive.exe runs the demo its CMake build describes, and swaps a saved part in"
