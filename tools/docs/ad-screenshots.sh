#!/bin/sh
# Screenshots with the desktop test ad network into docs/screenshots/ (640 x 1136): the game screen
# with the test banner in its strip, in the three languages; the hint screen's list, its second page
# and a second hint, each with the banner a watched video brings back; the video offer.
# Run after a release build (./play --headless --frames 1).
set -eu
cd "$(dirname "$0")/../.."
BIN=build/release/ninerooms
OUT=docs/screenshots
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
shoot() {  # LANGUAGE SCRIPT
    SDL_AUDIODRIVER=dummy "$BIN" --headless --window 640x1136 --language "$1" --data-dir "$TMP/d-$1" --fresh-data \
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
    { to_game; echo "screenshot $OUT/game-banner-$lang-640x1136.png"; } >"$s"
    shoot $lang "$s"
done
s="$TMP/hint-list.nrs"
{ to_game; to_hints; echo "screenshot $OUT/hint-list-English-640x1136.png"; } >"$s"
shoot English "$s"
s="$TMP/hint-page2.nrs"
{ to_game; to_hints; echo "tap ButtonRight"; echo "wait 5"; echo "screenshot $OUT/hint-page2-ChineseSimplified-640x1136.png"; } >"$s"
shoot ChineseSimplified "$s"
s="$TMP/hint-second.nrs"
{
    to_game
    to_hints
    echo "tap Hint_1/ListName"
    echo "wait 3"
    echo "tap ButtonHintLast"
    echo "wait-active Popup_ShowMovie 10"
    echo "screenshot $OUT/popup-showmovie-Japanese-640x1136.png"
    echo "tap ButtonShow"
    echo "wait-active AdCloseButton 10"
    echo "tap AdCloseButton"
    echo "wait 3"
    echo "expect-active HintLast true"
    echo "screenshot $OUT/hint-second-Japanese-640x1136.png"
} >"$s"
shoot Japanese "$s"
echo "screenshots in $OUT"
