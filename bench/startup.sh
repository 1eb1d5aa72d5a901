#!/bin/sh
# Start-up and idle figures of the game beside two reference programs, in one run:
#   bench/startup.sh GAME [OTHER-GAME...]
# Each GAME is a ninerooms binary; every program is measured with firstpic.py (window mapped, first
# picture, 2 ms poll) and winperf.sh (resident memory and idle CPU after 8 s). The references are
# xclock (x11-apps) and ScummVM with Flight of the Amazon Queen (scummvm,
# flight-of-the-amazon-queen), installed for the measurement only.
set -u
# The two references come from Debian's packages, installed here for the measurement only.
refs=""
for p in x11-apps scummvm flight-of-the-amazon-queen; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || refs="$refs $p"
done
if [ -n "$refs" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $refs >/dev/null ||
        echo "startup: could not install$refs; measuring without them" >&2
fi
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
