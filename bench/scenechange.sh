#!/bin/sh
# Frame times at every scene change and at a comic page turn, in a window under a fresh Xvfb per
# run, at 450 x 800 and 1125 x 2436, programs interleaved:
#   bench/scenechange.sh GAME [OTHER-GAME...]
# Each GAME is a ninerooms binary; each run plays bench/scenechange.nrs with --frame-times and
# bench/frametimes.py reports, per game and size, the largest gap between two presented frames at
# each scene change, the fade frame's drawing and the page turn's CPU (medians over the runs).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
RUNS=${NR_PERF_RUNS:-5}
SIZES=${NR_PERF_SIZES:-"450x800 1125x2436"}
OUT=$(mktemp -d /tmp/ninerooms-scenechange.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
free_display() {
    for d in $(seq 61 69); do
        if [ ! -e /tmp/.X$d-lock ] && [ ! -e /tmp/.X11-unix/X$d ]; then echo $d; return; fi
    done
}
run() {  # GAME N SIZE RUN
    d=$(free_display)
    [ -n "$d" ] || { echo "scenechange: no free X display" >&2; exit 1; }
    Xvfb :$d -screen 0 1200x2500x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    i=0
    until [ -e /tmp/.X11-unix/X$d ]; do i=$((i + 1)); [ $i -gt 100 ] && break; sleep 0.05; done
    rec=$OUT/$2-$3-$4.tsv
    DISPLAY=:$d SDL_AUDIODRIVER=dummy "$1" --window "$3" --language English --data-dir "$OUT/data-$2-$3-$4" \
        --fresh-data --script "$HERE/scenechange.nrs" --frame-times "$rec" >"$OUT/$2-$3-$4.out" 2>&1 ||
        { echo "scenechange: $1 at $3 failed:" >&2; tail -5 "$OUT/$2-$3-$4.out" >&2; }
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
}
r=0
while [ $r -lt "$RUNS" ]; do
    r=$((r + 1))
    for size in $SIZES; do
        n=0
        for game in "$@"; do
            n=$((n + 1))
            run "$game" $n $size $r
        done
    done
done
n=0
for game in "$@"; do
    n=$((n + 1))
    echo "== $game"
    args=""
    for size in $SIZES; do
        for f in "$OUT"/$n-$size-*.tsv; do args="$args $size=$f"; done
    done
    python3 "$HERE/frametimes.py" $args
done
