#!/bin/sh
# tools/deps.sh against stand-ins for dpkg-query, apt-get, id and sudo: a failed package-list
# update is reported and the install still runs; a failed install ends the script with its status.
set -u
SRC=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/bin"
failures=0

stub() {  # NAME BODY
    printf '#!/bin/sh\n%s\n' "$2" >"$WORK/bin/$1"
    chmod +x "$WORK/bin/$1"
}
stub dpkg-query 'exit 1'   # nothing is installed
stub id 'echo 0'           # root: no sudo
stub sudo 'exec "$@"'

# CASE UPDATE_STATUS INSTALL_STATUS WANT_STATUS WANT_TEXT...
check() {
    name=$1 update=$2 install=$3 want=$4
    shift 4
    : >"$WORK/calls"
    stub apt-get "echo \"\$1\" >>\"$WORK/calls\"; [ \"\$1\" = update ] && exit $update; exit $install"
    PATH="$WORK/bin:$PATH" sh "$SRC/tools/deps.sh" >"$WORK/out" 2>&1
    status=$?
    if [ "$status" -ne "$want" ]; then
        echo "FAIL $name: exit $status, expected $want"; cat "$WORK/out"; failures=$((failures + 1))
    fi
    for text in "$@"; do
        case $text in
            !*) grep -qF -- "${text#!}" "$WORK/out" && { echo "FAIL $name: output has \"${text#!}\""; failures=$((failures + 1)); } ;;
            *) grep -qF -- "$text" "$WORK/out" || { echo "FAIL $name: output lacks \"$text\""; cat "$WORK/out"; failures=$((failures + 1)); } ;;
        esac
    done
    grep -qx install "$WORK/calls" || { echo "FAIL $name: apt-get install never ran"; failures=$((failures + 1)); }
}

check "update ok" 0 0 0 "deps: installing" "!update failed"
check "update fails" 100 0 0 "deps: apt-get update failed (exit 100)"
check "install fails" 0 100 100 "deps: apt-get install failed (exit 100); still missing: cmake"
check "both fail" 100 100 100 "update failed (exit 100)" "install failed (exit 100)"

[ "$failures" -eq 0 ] && echo "deps report: all cases passed"
exit "$failures"
