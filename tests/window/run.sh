#!/bin/sh
# The window under Xvfb: open it, click its button with xdotool, picture it, close it; the
# window's own picture, the game's screenshot in the window and the headless screenshot must
# all show the same frame.
set -u
BIN=$1
SRC=$2
OUT=$3
rm -rf "$OUT"
mkdir -p "$OUT"
fail() {
    echo "window test: $*"
    [ -n "${GAME:-}" ] && kill "$GAME" 2>/dev/null
    [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
    exit 1
}
for tool in Xvfb xdotool compare import xlogo; do
    command -v $tool >/dev/null || fail "$tool is missing (./test installs xvfb, xdotool, imagemagick and x11-apps)"
done

display=""
for d in $(seq 91 160); do
    if [ ! -e /tmp/.X$d-lock ] && [ ! -e /tmp/.X11-unix/X$d ]; then display=$d; break; fi
done
[ -n "$display" ] || fail "no free X display number"
# -noreset: the server stays as it is between the game's runs, so a client connecting just as the
# last one left is never dropped by a server reset.
Xvfb :$display -screen 0 800x1000x24 -nolisten tcp -noreset >"$OUT/xvfb.log" 2>&1 &
XVFB=$!
export DISPLAY=:$display SDL_AUDIODRIVER=dummy
i=0
until xdotool getmouselocation >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "Xvfb did not start"; sleep 0.1
done

ASSETS="$(dirname "$BIN")/assets:$SRC/assets:$SRC/tests/fixtures/window"
sed "s|@OUT@|$OUT|" "$SRC/tests/window/window_check.nrs" >"$OUT/window.nrs"
sed "s|@OUT@|$OUT|" "$SRC/tests/window/headless_check.nrs" >"$OUT/headless.nrs"

"$BIN" --scene WindowCheck --assets "$ASSETS" --window 450x800 --language Japanese \
    --data-dir "$OUT/window-data" --fresh-data --script "$OUT/window.nrs" >"$OUT/window.out" 2>&1 &
GAME=$!
WIN=""
i=0
while [ -z "$WIN" ]; do
    i=$((i + 1)); [ $i -gt 150 ] && fail "no window appeared"
    WIN=$(xdotool search --name "Nine Rooms" 2>/dev/null | head -1)
    [ -z "$WIN" ] && sleep 0.1
done
sleep 1  # let the 0.3 s guards and the first frames pass
# The button's centre: design (320, 768) of 640 x 1136 in a 450 x 800 window.
xdotool mousemove --window "$WIN" 225 541 click 1 || fail "xdotool could not click"
i=0
until [ -s "$OUT/window-frame.png" ]; do
    i=$((i + 1)); [ $i -gt 150 ] && fail "the click did not reach the button (no picture); see $OUT/window.out"
    sleep 0.1
done
sleep 0.5
import -window "$WIN" "$OUT/x-window.png" || fail "could not capture the window"
kill -TERM "$GAME"  # the window's close request: the game quits cleanly
wait "$GAME"
status=$?
GAME=""
[ $status -eq 0 ] || fail "the game exited with $status; see $OUT/window.out"
grep -q "1 passed, 0 failed" "$OUT/window.out" || fail "the window script did not pass; see $OUT/window.out"
grep -q "window" "$OUT/window.out" || fail "the game did not run in a window"

"$BIN" --headless --scene WindowCheck --assets "$ASSETS" --window 450x800 --language Japanese \
    --data-dir "$OUT/headless-data" --fresh-data --script "$OUT/headless.nrs" >"$OUT/headless.out" 2>&1 ||
    fail "the headless run failed; see $OUT/headless.out"

diff1=$(compare -metric AE -fuzz 2% "$OUT/window-frame.png" "$OUT/headless-frame.png" null: 2>&1)
diff2=$(compare -metric AE -fuzz 2% "$OUT/x-window.png" "$OUT/headless-frame.png" null: 2>&1)
echo "pixels differing: window screenshot vs headless $diff1, window on screen vs headless $diff2"
[ "$diff1" = "0" ] || fail "the window's screenshot differs from the headless one"
[ "${diff2%% *}" -lt 200 ] 2>/dev/null || fail "the window on screen differs from the headless picture"

# Resizing: the title in a window resized by the X server (as a window manager or a player's drag
# does) must equal, at each size, the headless picture of a fresh start at that size.
still() {  # SIZE: the headless title at SIZE once its opening animation is over
    printf 'wait-scene TitleScene 600\nwait 400\nscreenshot %s\n' "$OUT/title-$1.png" >"$OUT/title-$1.nrs"
    "$BIN" --headless --window "$1" --assets "$ASSETS" --language English --data-dir "$OUT/title-data-$1" --fresh-data \
        --script "$OUT/title-$1.nrs" >"$OUT/title-$1.out" 2>&1 || fail "the headless title at $1 failed; see $OUT/title-$1.out"
}
for size in 800x450 450x800 375x812; do still $size; done
"$BIN" --window 800x450 --assets "$ASSETS" --language English --data-dir "$OUT/resize-data" --fresh-data \
    >"$OUT/resize.out" 2>&1 &
GAME=$!
WIN=""
i=0
while [ -z "$WIN" ]; do
    i=$((i + 1)); [ $i -gt 150 ] && fail "no window appeared for the resize test"
    WIN=$(xdotool search --name "Nine Rooms" 2>/dev/null | head -1)
    [ -z "$WIN" ] && sleep 0.1
done
sleep 8  # the boot screen and the title's opening animation
step=0
for size in 800x450 450x800 375x812 450x800 800x450; do
    step=$((step + 1))
    xdotool windowmove "$WIN" 0 0 windowsize "$WIN" "${size%x*}" "${size#*x}" || fail "xdotool could not resize the window"
    # The new size settles within a few frames; on a loaded machine that can take seconds, so
    # the picture is taken again for up to 8 s until it matches.
    tries=0
    while :; do
        sleep 1
        tries=$((tries + 1))
        import -window "$WIN" "$OUT/resized-$step-$size.png" || fail "could not capture the window at $size"
        got=$(identify -format '%wx%h' "$OUT/resized-$step-$size.png")
        diff=$(compare -metric AE -fuzz 2% "$OUT/resized-$step-$size.png" "$OUT/title-$size.png" null: 2>&1)
        { [ "$got" = "$size" ] && [ "${diff%% *}" -lt 200 ] 2>/dev/null; } && break
        [ $tries -ge 8 ] && break
    done
    [ "$got" = "$size" ] || fail "the window is $got, not $size"
    echo "resized to $size: $diff pixels differ from a fresh start at that size (after $tries s)"
    [ "${diff%% *}" -lt 200 ] 2>/dev/null || fail "the window resized to $size differs from a fresh start at $size"
done
kill -TERM "$GAME"
wait "$GAME"
GAME=""

# The banner's strip: on the game screen the window keeps the bottom 63 rows (50 dp of a 450 px
# wide window) for the test banner and lays the game out above them, as a fresh start of 450x737
# without ads. The window on screen must equal the headless picture, and a click in the strip must
# reach the banner.
banner() {  # NAME SHOWN EXTRA-LINE: the banner script, writing its picture to NAME.png
    { sed -e "s|@OUT@|$OUT|" -e "s|@NAME@|$1|" -e "s|@BANNER@|$2|" "$SRC/tests/window/banner_check.nrs"; echo "$3"; } \
        >"$OUT/$1.nrs"
}
banner banner-headless true ""
banner banner-window true "wait 100000"
banner banner-fresh false ""
"$BIN" --headless --window 450x737 --ads nofill --assets "$ASSETS" --language English \
    --data-dir "$OUT/banner-fresh-data" --fresh-data --script "$OUT/banner-fresh.nrs" >"$OUT/banner-fresh.out" 2>&1 ||
    fail "the headless run without ads at 450x737 failed; see $OUT/banner-fresh.out"
"$BIN" --headless --window 450x800 --assets "$ASSETS" --language English --data-dir "$OUT/banner-headless-data" \
    --fresh-data --script "$OUT/banner-headless.nrs" >"$OUT/banner-headless.out" 2>&1 ||
    fail "the headless banner run failed; see $OUT/banner-headless.out"
"$BIN" --window 450x800 --assets "$ASSETS" --language English --data-dir "$OUT/banner-window-data" --fresh-data \
    --script "$OUT/banner-window.nrs" >"$OUT/banner-window.out" 2>&1 &
GAME=$!
i=0
until [ -s "$OUT/banner-window.png" ]; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "the game screen with its banner did not come; see $OUT/banner-window.out"
    sleep 0.1
done
sleep 0.5
WIN=$(xdotool search --name "Nine Rooms" 2>/dev/null | head -1)
[ -n "$WIN" ] || fail "no window for the banner test"
xdotool windowmove "$WIN" 0 0
sleep 0.3
import -window "$WIN" "$OUT/x-banner.png" || fail "could not capture the window with its banner"
xdotool mousemove --window "$WIN" 300 770 click 1 || fail "xdotool could not click the banner"
i=0
until grep -q 'onADClickCallback {"network":"desktop-test","type":"banner"}' "$OUT/banner-window.out"; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "a click in the banner's strip did not reach the banner; see $OUT/banner-window.out"
    sleep 0.1
done
kill -TERM "$GAME"
wait "$GAME"
GAME=""
diff1=$(compare -metric AE -fuzz 2% "$OUT/banner-window.png" "$OUT/banner-headless.png" null: 2>&1)
diff2=$(compare -metric AE -fuzz 2% "$OUT/x-banner.png" "$OUT/banner-headless.png" null: 2>&1)
convert "$OUT/x-banner.png" -crop 450x63+0+737 +repage "$OUT/x-banner-strip.png"
convert "$OUT/banner-headless.png" -crop 450x63+0+737 +repage "$OUT/banner-headless-strip.png"
diff3=$(compare -metric AE -fuzz 2% "$OUT/x-banner-strip.png" "$OUT/banner-headless-strip.png" null: 2>&1)
convert "$OUT/x-banner.png" -crop 450x737+0+0 +repage "$OUT/x-banner-game.png"
diff4=$(compare -metric AE -fuzz 2% "$OUT/x-banner-game.png" "$OUT/banner-fresh.png" null: 2>&1)
edge=$(convert "$OUT/x-banner.png" -format '%[hex:p{1,768}]' info:)
echo "banner strip: window screenshot vs headless $diff1, window on screen vs headless $diff2 (strip alone $diff3), strip edge #$edge; the game above it vs a fresh 450x737 $diff4"
[ "$diff1" = "0" ] || fail "the window's screenshot with the banner differs from the headless one"
[ "${diff2%% *}" -lt 200 ] 2>/dev/null || fail "the window with its banner differs from the headless picture"
[ "${diff3%% *}" -lt 20 ] 2>/dev/null || fail "the banner's strip in the window differs from the headless one"
case "$edge" in 4A3B38*) ;; *) fail "the bottom strip of the window does not show the banner's frame (#$edge)" ;; esac
[ "${diff4%% *}" -lt 200 ] 2>/dev/null || fail "the game above the banner differs from a fresh start at 450x737"
# Focus is not background: clicking another window five times pauses nothing (no return is
# counted, so no interstitial comes of it); hiding the window and showing it again is one trip to
# the background and back.
xlogo -geometry 100x100+650+0 >"$OUT/xlogo.log" 2>&1 &
LOGO=$!
"$BIN" --window 450x800 --assets "$ASSETS" --language English --data-dir "$OUT/focus-data" --fresh-data \
    >"$OUT/focus.out" 2>&1 &
GAME=$!
WIN=""
OTHER=""
i=0
while [ -z "$WIN" ] || [ -z "$OTHER" ]; do
    i=$((i + 1))
    if [ $i -gt 300 ]; then
        kill "$LOGO" 2>/dev/null
        for f in xlogo.log focus.out xvfb.log; do echo "--- $f"; tail -5 "$OUT/$f"; done
        fail "no game window (${WIN:-none}) or other window (${OTHER:-none}) for the focus test"
    fi
    kill -0 "$GAME" 2>/dev/null || { tail -20 "$OUT/focus.out"; fail "the game for the focus test ended before its window showed"; }
    if [ -z "$OTHER" ] && ! kill -0 "$LOGO" 2>/dev/null; then
        # The other window's program ended before its window was found: start it again.
        echo "window test: xlogo ended early ($(tail -1 "$OUT/xlogo.log")); starting it again"
        xlogo -geometry 100x100+650+0 >>"$OUT/xlogo.log" 2>&1 &
        LOGO=$!
    fi
    WIN=$(xdotool search --name "Nine Rooms" 2>/dev/null | head -1)
    OTHER=$(xdotool search --class xlogo 2>/dev/null | head -1)
    sleep 0.1
done
sleep 3  # the boot screen and the title
for round in 1 2 3 4 5; do
    xdotool windowfocus "$OTHER" && sleep 0.3 && xdotool windowfocus "$WIN" && sleep 0.3 ||
        { kill "$LOGO"; fail "xdotool could not move the focus"; }
done
xdotool windowunmap "$WIN" && sleep 0.5 && xdotool windowmap "$WIN" && sleep 0.5 ||
    { kill "$LOGO"; fail "xdotool could not hide and show the window"; }
kill -TERM "$GAME"
wait "$GAME"
GAME=""
kill "$LOGO" 2>/dev/null
focusLost=$(grep -c "isPause:False isFocus:False" "$OUT/focus-data/log.txt")
background=$(grep -c "应用切入到了后台" "$OUT/focus-data/log.txt")
returns=$(grep -o '"PausedCount": [0-9]*' "$OUT/focus-data/prefs.json" | grep -o '[0-9]*$')
echo "focus test: $focusLost focus losses while running, $background trips to the background, $returns counted returns"
[ "$focusLost" -ge 5 ] || fail "the focus changes did not reach the game (see $OUT/focus-data/log.txt)"
[ "$background" = "1" ] || fail "expected one trip to the background, the log has $background"
[ "$returns" = "1" ] || fail "expected one counted return (the hidden window), prefs.json has ${returns:-none}"
kill "$XVFB" 2>/dev/null
echo "window test passed"
