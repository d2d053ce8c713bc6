# Sourced by the scripts that take an effect's or a demo's name: the names there are, from the
# add_effect and add_demo lines of every CMakeLists.txt, wherever they stand (the SDK's examples
# are the package's, not the tree's).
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

# The source of an effect the build in build/ has made, wherever its add_effect line put it (the
# "source" line of the description the build writes beside its table); nothing when there is none.
#   fx_effect_source NAME
fx_effect_source() {
    sed -n 's|^source ||p' "build/data/$1.files" 2>/dev/null | head -n 1 || true
}
