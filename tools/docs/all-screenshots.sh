#!/bin/sh
# Every screenshot of docs/screenshots, taken again at the design's own shape (640 x 1136), the
# desktop window's (450 x 800), a tall phone (1125 x 2436) and a tablet (1536 x 2048), or at the
# shapes given as arguments:
#     tools/docs/all-screenshots.sh                 # all four
#     tools/docs/all-screenshots.sh 1125x2436       # one
# 640 x 1136 goes to docs/screenshots/ as before; another shape to docs/screenshots/WxH/, reduced
# to 200 colours and, over 1000 px wide, halved, to keep the repository small. Run after a release build (./play --headless --frames 1).
set -eu
cd "$(dirname "$0")/../.."
BIN=build/release/ninerooms
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
for SIZE in ${*:-640x1136 450x800 1125x2436 1536x2048}; do
    if [ "$SIZE" = 640x1136 ]; then OUT_BASE=docs/screenshots; else OUT_BASE=docs/screenshots/$SIZE; fi
    export SIZE OUT_BASE
    mkdir -p "$OUT_BASE"
    # The title with its popups, and the game screen (tutorial, bar, item popup, combining, a tap
    # text, a full bar), in each language.
    for lang in Japanese English ChineseSimplified; do
        t="$TMP/title-$lang.nrs"
        cat >"$t" <<END
set-pref GameStart 1
wait-scene TitleScene 120
wait 130
screenshot $OUT_BASE/title-$lang-$SIZE.png
tap ButtonStart
wait-active Popup_Continue 30
wait 10
screenshot $OUT_BASE/popup-continue-$lang-$SIZE.png
END
        SDL_AUDIODRIVER=dummy NR_ADS=nofill "$BIN" --headless --window "$SIZE" --language $lang \
            --data-dir "$TMP/t-$lang" --fresh-data --script "$t" | tail -1
        r="$TMP/review-$lang.nrs"
        cat >"$r" <<END
set-pref PlayCount 2
wait-scene TitleScene 120
wait 130
wait-active Popup_Review 200
wait 10
screenshot $OUT_BASE/popup-review-$lang-$SIZE.png
END
        SDL_AUDIODRIVER=dummy NR_ADS=nofill "$BIN" --headless --window "$SIZE" --language $lang \
            --data-dir "$TMP/r-$lang" --fresh-data --script "$r" | tail -1
        mkdir -p "$TMP/g-$lang"
        (cd "$TMP/g-$lang" && SDL_AUDIODRIVER=dummy NR_ADS=nofill "$OLDPWD/$BIN" --headless --window "$SIZE" \
            --language $lang --data-dir "$TMP/gd-$lang" --fresh-data --script "$OLDPWD/docs/game-screen.nrs" | tail -1)
        for f in "$TMP/g-$lang"/game-*.png; do
            n=$(basename "$f" .png)
            mv "$f" "$OUT_BASE/$n-$lang-$SIZE.png"
        done
    done
    tools/docs/ad-screenshots.sh
    tools/docs/story-screenshots.sh
    tools/docs/room-screenshots.sh
    if [ "$SIZE" != 640x1136 ]; then
        # Large shapes are halved; every other shape keeps its size. Both go down to 200 colours.
        half=""
        [ "${SIZE%x*}" -gt 1000 ] && half="-resize 50%"
        find "$OUT_BASE" -name '*.png' | while read -r f; do
            # shellcheck disable=SC2086
            convert "$f" $half -dither None -colors 200 "PNG8:$f"
        done
    fi
done
echo "screenshots in docs/screenshots"
