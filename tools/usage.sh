# Sourced first by every command, before anything is installed or built: -h or --help prints
# the command's usage and ends with 0; an option it does not take is named, with the usage, on
# standard error and ends with 2.   fx_usage "USAGE" "OPTIONS IT TAKES" "$@"
fx_usage() {
    local usage=$1 taken=" $2 " arg
    shift 2
    for arg in "$@"; do
        case $arg in
        -h | --help)
            echo "$usage"
            exit 0
            ;;
        -[0-9]* | -.[0-9]*) ;; # a value, a negative number, for the command to judge
        -*)
            [[ "$taken" == *" $arg "* ]] && continue
            echo "unknown option \"$arg\"" >&2
            echo "$usage" >&2
            exit 2
            ;;
        esac
    done
}
