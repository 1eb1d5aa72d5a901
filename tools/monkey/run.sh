#!/bin/sh
# Random input over the whole game: nrmonkey writes seeded scripts and the game plays them
# headless in five window shapes, a tall phone and a tablet among them (each in its own language
# and data folder, the shapes side by side). Every other run starts at the boot scene, the rest at the scenes found in the asset
# folder in turn, so every screen gets its share. A run fails on a non-zero exit, a sanitizer
# report or a hang; its script is kept in OUT for a regression case.
#
#   tools/monkey/run.sh BUILD_DIR OUT [SEED] [TAPS] [TAPS_PER_RUN]
#   tools/monkey/run.sh build/release /tmp/monkey 1 1000000 5000   # a million taps
set -u
BUILD=$1
OUT=$2
SEED=${3:-1}
TAPS=${4:-3000}
CHUNK=${5:-1000}
SRC=$(cd "$(dirname "$0")/../.." && pwd)
GAME=$BUILD/ninerooms
GEN=$BUILD/nrmonkey
for f in "$GAME" "$GEN"; do
    [ -x "$f" ] || { echo "monkey: $f is missing (build the ninerooms and nrmonkey targets)"; exit 2; }
done
rm -rf "$OUT"
mkdir -p "$OUT"
SCENES=$(ls "$SRC/assets/Scenes" | sed -n 's/\.json$//p' | grep -v '^BootScene$')
NSCENES=$(echo "$SCENES" | wc -w)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# Start states along the whole escape: the store as the escape scenarios leave it after each
# fifth of their lines (rooms 1 to 9, the bar filling and emptying). Every third run starts from
# one of them in turn.
STATES=$OUT/states
mkdir -p "$STATES"
k=0
for sc in escape_cell escape_to_clear; do
    total=$(wc -l <"$SRC/tests/scenarios/$sc.nrs")
    for part in 1 2 3 4 5; do
        head -n $((total * part / 5)) "$SRC/tests/scenarios/$sc.nrs" >"$STATES/$k.nrs"
        "$GAME" --headless --language English --data-dir "$STATES/$k" --fresh-data \
            --script "$STATES/$k.nrs" >/dev/null 2>&1 &
        k=$((k + 1))
    done
done
wait
nstates=0
for i in $(seq 0 $((k - 1))); do
    [ -f "$STATES/$i/prefs.json" ] && mv "$STATES/$i" "$STATES/s$nstates" && nstates=$((nstates + 1))
done
NSHAPES=5

# One shape: runs of CHUNK taps until its share of TAPS is done. Writes OUT/NAME.result.
shape() {
    name=$1 size=$2 language=$3 offset=$4
    data=$OUT/$name-data
    share=$(( (TAPS + NSHAPES - 1) / NSHAPES ))
    done_taps=0 run=0 crashes=0 reports=0 hangs=0 frames=0
    : >"$OUT/$name.scenes"
    while [ $done_taps -lt "$share" ]; do
        n=$CHUNK
        [ $((share - done_taps)) -lt $n ] && n=$((share - done_taps))
        seed=$((SEED * 100000 + offset * 10000 + run))
        script=$OUT/$name-run.nrs
        "$GEN" $seed $n >"$script"
        start=""
        # Every second run starts at a scene of the asset folder rather than the boot scene; the
        # three shapes take turns through the list.
        if [ $((run % 2)) -eq 1 ] && [ "$NSCENES" -gt 0 ]; then
            pick=$(( (run / 2 * 3 + offset - 1) % NSCENES + 1 ))
            start="--scene $(echo $SCENES | cut -d' ' -f$pick)"
        fi
        fresh=""
        [ $run -eq 0 ] && fresh=--fresh-data
        if [ $((run % 3)) -eq 2 ] && [ $nstates -gt 0 ]; then
            mkdir -p "$data"
            cp "$STATES/s$(( (run / 3 + offset) % nstates ))/prefs.json" "$data/prefs.json"
        fi
        timeout -k 5 $((60 + n / 10)) "$GAME" --headless --window "$size" --language "$language" \
            --data-dir "$data" $fresh $start --script "$script" >"$OUT/$name.out" 2>"$OUT/$name.err"
        rc=$?
        found=$(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$OUT/$name.err")
        f=$(sed -n 's/^scenes reached: .* in \([0-9]*\) frames$/\1/p' "$OUT/$name.out")
        frames=$((frames + ${f:-0}))
        sed -n 's/^scenes reached: [0-9]* (\(.*\)) in [0-9]* frames$/\1/p' "$OUT/$name.out" | tr ' ' '\n' >>"$OUT/$name.scenes"
        if [ $rc -ne 0 ] || [ "$found" -gt 0 ]; then
            if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then hangs=$((hangs + 1)); else crashes=$((crashes + 1)); fi
            reports=$((reports + found))
            keep=$OUT/failed-$name-$seed
            cp "$script" "$keep.nrs"
            cp "$OUT/$name.err" "$keep.err"
            echo "monkey: $name run $run (seed $seed${start:+, $start}) ended with $rc, $found sanitizer reports: $keep.nrs"
            tail -n 20 "$OUT/$name.err"
        fi
        done_taps=$((done_taps + n))
        run=$((run + 1))
    done
    echo "$done_taps $run $crashes $reports $hangs $frames" >"$OUT/$name.result"
}

shape tall 450x800 English 1 &
shape wide 1024x600 Japanese 2 &
shape square 800x800 ChineseSimplified 3 &
shape phone 375x812 English 4 &
shape tablet 768x1024 Japanese 5 &
wait

taps=0 runs=0 crashes=0 reports=0 hangs=0 frames=0
for name in tall wide square phone tablet; do
    [ -f "$OUT/$name.result" ] || { echo "monkey: the $name shape did not finish"; exit 1; }
    read t r c s h f <"$OUT/$name.result"
    taps=$((taps + t)) runs=$((runs + r)) crashes=$((crashes + c)) reports=$((reports + s)) hangs=$((hangs + h))
    frames=$((frames + f))
done
scenes=$(cat "$OUT"/*.scenes | sort -u | grep -v '^$' | tr '\n' ' ' | sed 's/ $//')
nscenes=$(echo $scenes | wc -w)
echo "monkey: $taps taps in $runs runs ($frames frames), seed $SEED; $nscenes scenes reached ($scenes); $crashes crashes, $reports sanitizer reports, $hangs hangs"
[ $crashes -eq 0 ] && [ $reports -eq 0 ] && [ $hangs -eq 0 ]
