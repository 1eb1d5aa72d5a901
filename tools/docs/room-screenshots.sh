#!/bin/sh
# Screenshots of every room and close-up into docs/screenshots/rooms/ (640 x 1136): each view on
# the way from the cell to the clear screen and the three failures in English, and the views that
# show words in Japanese and Chinese too. They are taken while the scenarios below play: each of
# their lines "# shot NAME" becomes a screenshot.
# Run after a release build (./play --headless --frames 1). Scenario names as arguments take only
# their views (room-screenshots.sh escape_to_clear fail_power).
set -eu
cd "$(dirname "$0")/../.."
BIN=build/release/ninerooms
SIZE=${SIZE:-640x1136}
OUT=${OUT_BASE:-docs/screenshots}/rooms
WORDS="popup-paper detail-pipe-open room5-meal room2-bowl-failure room8 room7-shock room9-sink ending-1"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
for lang in English Japanese ChineseSimplified; do
    for scenario in ${*:-escape_cell fail_path escape_to_clear fail_power fail_barrel}; do
        script="$TMP/$scenario-$lang.nrs"
        while IFS= read -r line; do
            case "$line" in
            "# shot "*)
                name=${line#"# shot "}
                if [ $lang = English ] || echo " $WORDS " | grep -q " $name "; then
                    echo "screenshot $OUT/$name-$lang.png"
                fi
                ;;
            *) echo "$line" ;;
            esac
        done <"tests/scenarios/$scenario.nrs" >"$script"
        # No ad fill: the views are shown on the whole 640 x 1136, without the banner's strip.
        SDL_AUDIODRIVER=dummy NR_ADS=nofill "$BIN" --headless --window "$SIZE" --language $lang --data-dir "$TMP/d" \
            --fresh-data --script "$script" | tail -1
    done
done
echo "screenshots in $OUT"
