#!/bin/sh
# CPU the game uses in a window over its first 1.5 s (start-up and the title's logo animation),
# read from /proc, at two window sizes:  bench/drawcost.sh GAME [RUNS]
# Needs Debian's xvfb. Prints the share of one core per run and the median per size.
set -u
GAME=$1
RUNS=${2:-5}
HZ=$(getconf CLK_TCK)
DATA=$(mktemp -d /tmp/ninerooms-drawcost.XXXXXX)
trap 'rm -rf "$DATA"' EXIT
display=""
for d in $(seq 61 69); do
    if [ ! -e /tmp/.X$d-lock ] && [ ! -e /tmp/.X11-unix/X$d ]; then display=$d; break; fi
done
[ -n "$display" ] || { echo "no free display in :61-:69"; exit 1; }
Xvfb :$display -screen 0 1200x2500x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$DATA"' EXIT
sleep 1
for size in 450x800 1125x2436; do
    results=""
    for r in $(seq 1 "$RUNS"); do
        DISPLAY=:$display SDL_AUDIODRIVER=dummy "$GAME" --window "$size" --data-dir "$DATA/$size-$r" --language English \
            >/dev/null 2>&1 &
        pid=$!
        sleep 1.5
        ticks=$(awk '{sub(/.*\) /, ""); print $12 + $13}' /proc/$pid/stat)
        kill -TERM $pid; wait $pid 2>/dev/null
        pct=$(awk -v t="$ticks" -v hz="$HZ" 'BEGIN {printf "%.0f", t / hz / 1.5 * 100}')
        results="$results $pct"
    done
    median=$(echo $results | tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$size: first 1.5 s, % of one core:$results (median $median)"
done
