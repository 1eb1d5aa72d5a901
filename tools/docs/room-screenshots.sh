#!/bin/sh
# Screenshots of the cell block and the corridor into docs/screenshots/rooms/ (640 x 1136): every
# room and close-up on the way out of the cell in English, and the views that show words in
# Japanese and Chinese too. They are taken while tests/scenarios/escape_cell.nrs and
# fail_path.nrs play: each of their lines "# shot NAME" becomes a screenshot.
# Run after a release build (./play --headless --frames 1).
set -eu
cd "$(dirname "$0")/../.."
BIN=build/release/ninerooms
OUT=docs/screenshots/rooms
WORDS="popup-paper detail-pipe-open room5-meal room2-bowl-failure"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
for lang in English Japanese ChineseSimplified; do
    for scenario in escape_cell fail_path; do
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
        SDL_AUDIODRIVER=dummy "$BIN" --headless --window 640x1136 --language $lang --data-dir "$TMP/d" \
            --fresh-data --script "$script" | tail -1
    done
done
echo "screenshots in $OUT"
