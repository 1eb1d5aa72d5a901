#!/bin/sh
# Screenshots of the player aids in the three languages, into docs/screenshots/aids/ (640 x 1136):
# the settings popup on the title and on the game screen, the fence's writing photographed in
# room 5 and read again in the album over room 3's wall puzzle, and the hotspot rings in room 2
# and on the wall puzzle. Run after a release build (./play --headless --frames 1), or with BIN.
set -eu
cd "$(dirname "$0")/../.."
BIN=${BIN:-build/release/ninerooms}
SIZE=${SIZE:-640x1136}
OUT=${OUT_BASE:-docs/screenshots}/aids
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
for lang in Japanese English ChineseSimplified; do
    s="$TMP/$lang.nrs"
    cat >"$s" <<SCRIPT
set-pref TutorialFinish 1
set-pref GameStart 1
set-pref DoorOpen 1
set-pref OnClickBowl 1
set-pref Item1 1
set-pref GetItemPaper 1
set-pref Aids_Hotspots 1
wait-scene TitleScene 120
wait 130
tap SettingsButton
wait 20
screenshot $OUT/settings-title-$lang.png
tap ButtonClose
wait 10
tap ButtonContinue
wait-scene GameScene 300
wait 60
screenshot $OUT/game-screen-$lang.png
key-down H
wait 5
screenshot $OUT/rings-room2-$lang.png
key-up H
wait 5
tap SettingsButton
wait 20
screenshot $OUT/settings-game-$lang.png
tap ButtonClose
wait 10
tap DoorOpenCollider
wait 45
tap HintText
wait 45
tap CameraButton
wait 4
screenshot $OUT/camera-flash-$lang.png
wait 20
tap ButtonBatsu
wait 45
tap Fence
wait 45
tap RightButton
wait 45
tap WallQuest1
wait 45
tap AlbumButton
wait 20
screenshot $OUT/album-$lang.png
tap ButtonClose
wait 10
key-down H
wait 5
screenshot $OUT/rings-wallpuzzle-$lang.png
key-up H
SCRIPT
    SDL_AUDIODRIVER=dummy "$BIN" --headless --window "$SIZE" --language $lang --data-dir "$TMP/d-$lang" \
        --fresh-data --script "$s" >/dev/null
done
echo "$OUT"
