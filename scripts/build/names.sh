# Sourced by the scripts that take an effect's or a demo's name: the names there are, from the
# add_effect and add_demo lines of every CMakeLists.txt, wherever they stand.
fx_programs() {
    grep -rhoE --include=CMakeLists.txt --exclude-dir=tests --exclude-dir='build*' --exclude-dir=release '^\s*add_(effect|demo)\(\s*[A-Za-z0-9_]+' "$1" |
        sed -E 's/.*\(\s*//' | sort -u | tr '\n' ' '
}

# Ends with 2, naming those there are, when NAME is none of them.   fx_known ROOT NAME
fx_known() {
    local names
    names=$(fx_programs "$1")
    case " $names " in
    *" $2 "*) ;;
    *) echo "no effect or demo \"$2\"; there are: $names" >&2; exit 2 ;;
    esac
}
