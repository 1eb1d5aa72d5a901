#!/bin/sh
# Screenshots of the story screen's pages, the pre-video screen with its no-video popup, and the
# game-over and clear screens, in the three languages, into docs/screenshots/story/ (640 x 1136).
# Run after a release build (./play --headless --frames 1).
set -eu
cd "$(dirname "$0")/../.."
BIN=build/release/ninerooms
SIZE=${SIZE:-640x1136}
OUT=${OUT_BASE:-docs/screenshots}/story
TMP=$(mktemp -d)
mkdir -p "$OUT"
for lang in Japanese English ChineseSimplified; do
    s="$TMP/$lang.nrs"
    {
        echo "wait-scene TitleScene 120"
        echo "wait 40"
        echo "change-scene MangaScene"
        echo "wait-scene MangaScene 40"
        echo "wait 40"
        for i in 1 2 3 4 5 6; do
            echo "screenshot $OUT/opening-$i-$lang.png"
            [ $i -lt 6 ] && echo "tap ButtonNext" && echo "wait 45"
        done
        echo "change-scene MovieAdBeforeScene"
        echo "wait-scene MovieAdBeforeScene 40"
        echo "wait 40"
        echo "screenshot $OUT/pre-video-$lang.png"
        echo "tap ButtonOk"
        echo "wait-active Popup_NoMovie 30"
        echo "wait 10"
        echo "screenshot $OUT/no-video-$lang.png"
        echo "change-scene GameOverScene"
        echo "wait-scene GameOverScene 40"
        echo "wait 40"
        echo "screenshot $OUT/game-over-$lang.png"
    } >"$s"
    # A failing test video shows the no-video popup.
    SDL_AUDIODRIVER=dummy "$BIN" --headless --window "$SIZE" --language $lang --data-dir "$TMP/d-$lang" \
        --ads fail --fresh-data --script "$s" >/dev/null
    e="$TMP/$lang-ending.nrs"
    {
        echo "set-pref GameClear 1"
        echo "wait-scene TitleScene 120"
        echo "wait 40"
        echo "change-scene MangaScene"
        echo "wait-scene MangaScene 40"
        echo "wait 40"
        echo "screenshot $OUT/ending-1-$lang.png"
        echo "tap ButtonNext"
        echo "wait 45"
        echo "screenshot $OUT/ending-2-$lang.png"
        echo "tap ButtonNext"
        echo "wait-scene ClearScene 30"
        echo "wait 90"
        echo "screenshot $OUT/clear-$lang.png"
    } >"$e"
    SDL_AUDIODRIVER=dummy "$BIN" --headless --window "$SIZE" --language $lang --data-dir "$TMP/e-$lang" \
        --fresh-data --script "$e" >/dev/null
done
rm -rf "$TMP"
echo "screenshots in $OUT"
