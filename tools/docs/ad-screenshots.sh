#!/bin/sh
# Screenshots with the desktop test ad network into docs/screenshots/ (SIZE, 640 x 1136 unless set):
# the game screen with the test banner in its strip; the hint screen's list, its second page and a
# second hint, each with the banner a watched video brings back; the video offer; each in the three
# languages.
# Run after a release build (./play --headless --frames 1).
set -eu
cd "$(dirname "$0")/../.."
BIN=build/release/ninerooms
SIZE=${SIZE:-640x1136}
OUT=${OUT_BASE:-docs/screenshots}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
shoot() {  # LANGUAGE SCRIPT
    SDL_AUDIODRIVER=dummy "$BIN" --headless --window "$SIZE" --language "$1" --data-dir "$TMP/d-$1" --fresh-data \
        --script "$2" 2>/dev/null | tail -1
}
to_game() {  # the game screen with four items in the bar, the hook selected
    cat <<'END'
set-pref Item1 4
set-pref Item2 5
set-pref Item3 3
set-pref Item4 7
set-pref TutorialFinish 1
wait-scene TitleScene 120
wait 40
change-scene GameScene
wait-scene GameScene 120
wait 60
expect-active TestAdBanner true
tap Item_1
wait 3
END
}
to_hints() {  # from the game screen to the hint list; a watched video unlocks the first hint of entry 1
    cat <<'END'
tap HintButton
wait-scene HintScene 60
wait 40
tap Hint_1/ListName
wait-active Popup_ShowMovie 10
tap ButtonShow
wait-active AdCloseButton 10
tap AdCloseButton
wait 3
tap ButtonBackList
wait 3
END
}
for lang in Japanese English ChineseSimplified; do
    s="$TMP/game-$lang.nrs"
    { to_game; echo "screenshot $OUT/game-banner-$lang-$SIZE.png"; } >"$s"
    shoot $lang "$s"
done
for lang in Japanese English ChineseSimplified; do
    s="$TMP/hint-list-$lang.nrs"
    { to_game; to_hints; echo "screenshot $OUT/hint-list-$lang-$SIZE.png"; } >"$s"
    shoot $lang "$s"
    s="$TMP/hint-page2-$lang.nrs"
    { to_game; to_hints; echo "tap ButtonRight"; echo "wait 5"; echo "screenshot $OUT/hint-page2-$lang-$SIZE.png"; } >"$s"
    shoot $lang "$s"
    s="$TMP/hint-second-$lang.nrs"
    {
        to_game
        to_hints
        echo "tap Hint_1/ListName"
        echo "wait 3"
        echo "tap ButtonHintLast"
        echo "wait-active Popup_ShowMovie 10"
        echo "screenshot $OUT/popup-showmovie-$lang-$SIZE.png"
        echo "tap ButtonShow"
        echo "wait-active AdCloseButton 10"
        echo "tap AdCloseButton"
        echo "wait 3"
        echo "expect-active HintLast true"
        echo "screenshot $OUT/hint-second-$lang-$SIZE.png"
    } >"$s"
    shoot $lang "$s"
done
echo "screenshots in $OUT"
