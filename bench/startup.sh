#!/bin/sh
# Start-up and idle figures of the game beside two reference programs, in one run:
#   bench/startup.sh GAME [OTHER-GAME...]
# Each GAME is a ninerooms binary; every program is measured with firstpic.py (window mapped, first
# picture, 2 ms poll) and winperf.sh (resident memory and idle CPU after 8 s). The references are
# xclock (x11-apps) and ScummVM with Flight of the Amazon Queen (scummvm,
# flight-of-the-amazon-queen), installed for the measurement only.
set -u
TOOLS=${NR_PERF_TOOLS:-/work/shared/tools}
RUNS=${NR_PERF_RUNS:-7}
DATA=$(mktemp -d /tmp/ninerooms-startup.XXXXXX)
trap 'rm -rf "$DATA"' EXIT
measure() {
    echo "== $1"
    shift
    python3 "$TOOLS/firstpic.py" -n "$RUNS" -- "$@" | tail -2
    "$TOOLS/winperf.sh" -n 3 -- "$@" | tail -4
}
n=0
for game in "$@"; do
    n=$((n + 1))
    measure "$game" "$game" --data-dir "$DATA/$n" --window 450x800
done
command -v xclock >/dev/null && measure xclock xclock
[ -x /usr/games/scummvm ] &&
    measure "scummvm queen" /usr/games/scummvm -p /usr/share/scummvm/flight-of-the-amazon-queen queen
