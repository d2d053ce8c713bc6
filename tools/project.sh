# Sourced by the commands (fxrelease, fxrecord, fxweb) and the tree's scripts: the project they
# work on, the framework they build it with, and the names of its effects and demos.
#
# The project is the current folder, which holds its CMakeLists.txt: a user's own (find_package
# (fxframe)) or fxframe's tree itself. The framework is the folder above the command's own: the
# tree (tools/), or the installed package (bin/ in /usr/lib/fxframe or the SDK), whose CMake
# package a cross build is pointed at, since a toolchain's search stays within its own root.
fx_project() {
    local here
    here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
    FX_HOME=$(cd "$here/.." && pwd)
    FX_CMAKE=$FX_HOME/cmake
    FX_FIND=()
    [ -f "$FX_CMAKE/fxframe-config.cmake" ] && FX_FIND=(-Dfxframe_DIR="$FX_CMAKE")
    [ -f CMakeLists.txt ] || {
        echo "no CMakeLists.txt here ($PWD): run this in your project's folder, the one whose" \
            "CMakeLists.txt calls find_package(fxframe) and add_effect" >&2
        exit 2
    }
}

# Configures the project's build for a platform and builds targets in it, saying the log's end
# when either fails:   fx_build native|i686|x86_64|web TARGET...
# Each platform is a preset of cmake/presets.json (the tree's CMakePresets.json takes it in):
# native builds go in build/, Windows ones in build-win-ARCH/, the browser's in build-web/.
fx_build() {
    local platform=$1 folder="" log line lines
    shift
    local configure=(cmake -S . "${FX_FIND[@]}")
    lines=$(cmake -DPRESET="$platform" -DSOURCE="$PWD" -P "$FX_CMAKE/preset.cmake") || return 1
    while IFS= read -r line; do
        case $line in
        "") ;;
        "dir "*) folder=${line#dir } ;;
        "env "*) export "${line#env }" ;;
        *) configure+=("$line") ;;
        esac
    done <<<"$lines"
    configure+=(-B "$folder")
    mkdir -p "$folder"
    log=$folder/commands.log
    # The tree's own Windows and browser builds compile what Debian builds only for Linux from
    # Debian's source, fetched here: a configure only looks.
    if [ "$platform" != native ] && [ ${#FX_FIND[@]} = 0 ] && [ -f scripts/build/debsrc.sh ]; then
        local package target=emscripten
        for package in lodepng pugixml; do
            configure+=(-DFX_${package^^}_SOURCE="$(bash scripts/build/debsrc.sh "$package")") ||
                return 1
        done
        [ "$platform" = web ] || target=$platform-w64-mingw32
        configure+=(-DFX_OPENMPT_PREFIX="$(bash scripts/build/openmpt.sh "$target" --prefix)") ||
            return 1
        # The tables of files are written by a program of this machine's: the native build's.
        fx_build native fxtable || return 1
        configure+=(-DFX_TABLE="$PWD/build/live/fxtable")
    fi
    { "${configure[@]}" && cmake --build "$folder" -j"$(nproc)" ${1:+--target "$@"}; } >"$log" 2>&1 || {
        tail -30 "$log" >&2
        echo "the $platform build failed (the whole log: $log)" >&2
        return 1
    }
}

# What a step (release, record or web) needs, once its arguments are found good: in the tree,
# installed where missing (scripts/build/deps.sh); with the package, named where missing (its
# Recommends), ending with 2.
fx_prepare() {
    if [ -f "$FX_HOME/scripts/build/deps.sh" ]; then
        . "$FX_HOME/scripts/build/deps.sh"
        case $1 in
        release)
            fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}" ffmpeg g++-mingw-w64-i686 \
                g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 emscripten zip
            ;;
        record) fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}" ;;
        web) fx_need cmake make emscripten python3 ;;
        esac
        return
    fi
    local needs="" need
    case $1 in
    release) needs="x86_64-w64-mingw32-g++:g++-mingw-w64-x86-64 i686-w64-mingw32-g++:g++-mingw-w64-i686 em++:emscripten ffprobe:ffmpeg zip:zip" ;;
    web) needs="em++:emscripten" ;;
    esac
    for need in $needs; do
        command -v "${need%%:*}" >/dev/null ||
            { echo "${need%%:*} is needed for this: apt-get install ${need#*:}" >&2; exit 2; }
    done
}

# The names there are, from the add_effect and add_demo lines of every CMakeLists.txt, wherever
# they stand (the SDK's examples and the tests' own are not the project's).
fx_programs() {
    grep -rhoE --include=CMakeLists.txt --exclude-dir=tests --exclude-dir=sdk --exclude-dir='build*' --exclude-dir=release '^\s*add_(effect|demo)\(\s*[A-Za-z0-9_]+' "$1" |
        sed -E 's/.*\(\s*//' | sort -u | tr '\n' ' '
}

# Ends with 2, naming those there are (the nearest to NAME first), when NAME is none of them.
#   fx_known ROOT NAME
fx_known() {
    local names nearest
    names=$(fx_programs "$1")
    case " $names " in
    *" $2 "*) return 0 ;;
    esac
    nearest=$(python3 -c 'import difflib, sys
want, names = sys.argv[1], sys.argv[2].split()
print(" ".join(sorted(names, key=lambda n: -difflib.SequenceMatcher(None, want, n).ratio())))' "$2" "$names")
    echo "no effect or demo \"$2\"; there are (the nearest first): $nearest" >&2
    exit 2
}

# The files of the page NAME built in DIR (build-web/ or a copy of it): the page, its program on
# every core with its workers' script, and its program on one thread.   fx_page_files DIR NAME
fx_page_files() {
    local file
    for file in "$1/$2".{html,js,wasm,worker.js} "$1/$2"-1.{js,wasm}; do
        [ ! -f "$file" ] || echo "$file"
    done
}
