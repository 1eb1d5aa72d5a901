#!/bin/sh
# The game's command line and data folder against bad input: every case must end in a clear
# message or a clean run, never a crash, and never lose or touch what is not the game's.
#   tests/app/command_line.sh GAME SRC BUILD OUT
set -u
GAME=$1
SRC=$2
BUILD=$3
OUT=$4
rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run NAME EXPECTED_RC ARGS...: runs the game headless, output in OUT/NAME.log.
run() {
    name=$1 want=$2
    shift 2
    "$GAME" --headless "$@" >"$OUT/$name.log" 2>&1
    rc=$?
    [ $rc -eq "$want" ] || fail "$name: exit $rc, expected $want"
    grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$OUT/$name.log" && fail "$name: sanitizer report"
}
expect_in() {
    grep -q -F -- "$2" "$OUT/$1.log" || fail "$1: no line with \"$2\""
}

# --fresh-data removes the game's own files and refuses a folder holding anything else.
mine=$OUT/documents
mkdir -p "$mine/photos"
echo "my letter" >"$mine/letter.txt"
echo '{"int": {"GameStart": 1}}' >"$mine/prefs.json"
run fresh_foreign 2 --frames 1 --data-dir "$mine" --fresh-data
expect_in fresh_foreign "not the game's; nothing was removed"
[ "$(cat "$mine/letter.txt" 2>/dev/null)" = "my letter" ] || fail "fresh_foreign: letter.txt is gone"
[ -d "$mine/photos" ] && [ -f "$mine/prefs.json" ] || fail "fresh_foreign: the folder was changed"
[ -e "$mine/.lock" ] && fail "fresh_foreign: a lock file was left in a folder that is not the game's"

game=$OUT/game-data
mkdir -p "$game/files" "$game/shared"
echo '{}' >"$game/prefs.json"
echo old >"$game/prefs.json.damaged.2"
echo old >"$game/log.txt"
echo old >"$game/files/xplayerprefs.sav"
echo old >"$game/shared/picture.jpg"
run fresh_own 0 --frames 1 --data-dir "$game" --fresh-data
for gone in prefs.json.damaged.2 files shared; do
    [ -e "$game/$gone" ] && fail "fresh_own: $gone was not removed"
done
grep -q old "$game/log.txt" && fail "fresh_own: the old log.txt was kept"

# Every writer the game has, then --fresh-data: the folder it leaves is still its own. The log
# and the analytics file start just below their size limits, so both are rotated during the run.
writers=$OUT/writers-data
mkdir -p "$writers"
head -c 4194000 /dev/zero | tr '\0' x >"$writers/log.txt"
yes '{"time": 1, "call": "x", "args": []}' | head -c 1048570 >"$writers/analytics.jsonl"
printf 'wait-scene TitleScene 600\nwait 200\nchange-scene GameOverScene\nwait-scene GameOverScene 120\nwait 200\ntap ButtonTwitter\nwait 120\n' >"$OUT/writers.nrs"
run writers 0 --script "$OUT/writers.nrs" --data-dir "$writers"
for made in log.1.txt analytics.1.jsonl datas/screencapture.jpg shared/share.txt files/xplayerprefs.sav prefs.json; do
    [ -e "$writers/$made" ] || fail "writers: the run wrote no $made"
done
echo half >"$writers/prefs.json.tmp"
run writers_fresh 0 --frames 1 --data-dir "$writers" --fresh-data
for gone in datas shared files analytics.1.jsonl log.1.txt prefs.json.tmp; do
    [ -e "$writers/$gone" ] && fail "writers_fresh: $gone was not removed"
done

# A folder where a file is expected: the script, the preference store, the SDK's save file.
run script_folder 2 --script "$OUT"
expect_in script_folder "is a folder"
odd=$OUT/odd-data
mkdir -p "$odd/prefs.json/inside" "$odd/files/xplayerprefs.sav"
run prefs_folder 0 --frames 300 --data-dir "$odd"
expect_in prefs_folder "nothing is saved over it"
expect_in prefs_folder "xplayerprefs.sav; loading its backup"
[ -d "$odd/prefs.json/inside" ] || fail "prefs_folder: the folder was changed"

# A data folder that takes no writes (here the store's temporary file cannot be made): the
# failure is logged once, not every frame.
stuck=$OUT/stuck-data
mkdir -p "$stuck/prefs.json.tmp"
printf 'wait-scene TitleScene 60\nwait 160\ntap ButtonStart\nwait 3000\n' >"$OUT/stuck.nrs"
run stuck 0 --script "$OUT/stuck.nrs" --data-dir "$stuck"
[ "$(grep -c 'could not write' "$OUT/stuck.log")" -eq 1 ] || fail "stuck: \"could not write\" logged $(grep -c 'could not write' "$OUT/stuck.log") times"

# A data folder that takes no writes (a read-only mount in a namespace of its own): the game
# plays without saving, says so once, changes nothing there, and still keeps a second copy out.
ro=$OUT/ro-data
mkdir -p "$ro"
run ro_before 0 --frames 5 --data-dir "$ro"
cp "$ro/prefs.json" "$OUT/ro-prefs.json"
if unshare -rm true 2>/dev/null; then
    printf 'wait-scene TitleScene 600\nwait 200\nexpect-log playing without saving\ndismiss-alert\nwait 160\ntap ButtonStart\nwait 300\n' >"$OUT/ro.nrs"
    printf 'wait 1000000\n' >"$OUT/ro_hold.nrs"
    # shellcheck disable=SC2016
    unshare -rm sh -c 'mount --bind -o ro "$1" "$1" || exit 99
        export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
        "$2" --headless --script "$3" --data-dir "$1" >"$4" 2>&1
        echo $? >"$4.rc"
        "$2" --headless --script "$5" --data-dir "$1" >"$6" 2>&1 &
        holder=$!
        i=0
        until grep -q "data in" "$6" 2>/dev/null || [ $i -gt 200 ]; do sleep 0.05; i=$((i + 1)); done
        "$2" --headless --frames 1 --data-dir "$1" >"$7" 2>&1
        echo $? >"$7.rc"
        kill $holder' ro "$ro" "$GAME" "$OUT/ro.nrs" "$OUT/ro.log" "$OUT/ro_hold.nrs" "$OUT/ro_hold.log" "$OUT/ro_second.log"
    [ "$(cat "$OUT/ro.log.rc" 2>/dev/null)" = 0 ] || fail "ro: exit $(cat "$OUT/ro.log.rc" 2>/dev/null), expected 0 (log: $OUT/ro.log)"
    [ "$(grep -c 'playing without saving' "$OUT/ro.log")" -eq 1 ] || fail "ro: \"playing without saving\" not said exactly once"
    [ "$(grep -c 'cannot write\|save failed' "$OUT/ro.log")" -le 2 ] || fail "ro: failed writes logged more than once each"
    [ "$(cat "$OUT/ro_second.log.rc" 2>/dev/null)" = 3 ] || fail "ro_second: a second copy was not refused"
    expect_in ro_second "in use by another running copy"
    cmp -s "$ro/prefs.json" "$OUT/ro-prefs.json" || fail "ro: prefs.json changed"
    grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$OUT/ro.log" && fail "ro: sanitizer report"
else
    echo "skipped: the read-only data folder (no user namespaces for a read-only mount here)"
fi

# Window sizes: bounded, and nothing after the height.
for size in 46341x46341 100000x100000 20000x20000 8193x800 450x800junk 450x 0x0 x800 -450x800 450x800x2 " 450x800" \
    8192x64 64x8192 2049x64; do
    run window_bad 2 --frames 1 --window "$size" --data-dir "$OUT/window-data"
    expect_in window_bad "--window takes WxH, each side 64 to 8192 and at most 32 times the other"
done
# At the most extreme shapes taken, the comic's page button can still be hit.
printf 'wait-scene TitleScene 600\nchange-scene MangaScene\nwait-scene MangaScene 120\nwait 100\ntap ButtonNext\n' >"$OUT/extreme.nrs"
for size in 2048x64 64x2048 8192x8192; do
    run window_extreme 0 --script "$OUT/extreme.nrs" --window "$size" --data-dir "$OUT/window-data"
done

# The content check: no content is an error, and so are children nested thousands deep.
run content_none 1 --check-content --assets /nonexistent --data-dir "$OUT/content-data"
expect_in content_none "no scene or prefab found"
deep=$OUT/deep-assets/Prefabs
mkdir -p "$deep"
awk 'BEGIN { n = 4000; for (i = 0; i < n; i++) printf "{\"name\": \"L\", \"children\": ["; printf "{\"name\": \"Bottom\"}";
             for (i = 0; i < n; i++) printf "]}"; print "" }' >"$deep/Deep.json"
run content_deep 1 --check-content --assets "$OUT/deep-assets" --data-dir "$OUT/content-data"
expect_in content_deep "Content error in \"Prefabs/Deep\""

# Links: a headless run hands nothing to the desktop, even with a display at hand, and a link
# with characters a URL cannot hold is refused.
links=$OUT/link-assets/Config
mkdir -p "$links" "$OUT/bin"
sed 's|"privacyPolicyURL": "[^"]*"|"privacyPolicyURL": "https://example.com/\\\\nfile:///etc/passwd"|' \
    "$SRC/assets/Config/BuildSettings.json" >"$links/BuildSettings.json"
grep -q 'example.com' "$links/BuildSettings.json" || fail "links: the fixture settings were not written"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$OUT/opened" >"$OUT/bin/xdg-open"
chmod +x "$OUT/bin/xdg-open"
printf 'wait-scene TitleScene 60\nwait 160\ntap PrivacyPolicy\nwait 3\ntap ButtonOtherApp\nwait 3\ntap ButtonOtherApp\nwait 3\n' \
    >"$OUT/links.nrs"
(
    unset SDL_VIDEODRIVER
    DISPLAY=${DISPLAY:-:0} PATH="$OUT/bin:$PATH" run links 0 --script "$OUT/links.nrs" --language English \
        --data-dir "$OUT/link-data" --fresh-data --assets "$OUT/link-assets:$BUILD/assets:$SRC/assets"
    exit $failures
) || failures=$((failures + 1))
expect_in links "OpenURL: refused \"https://example.com/\\nfile:///etc/passwd\""
expect_in links "(headless: not opened)"
[ -e "$OUT/opened" ] && fail "links: a headless run started xdg-open: $(cat "$OUT/opened")"

[ $failures -eq 0 ] && echo "command line: all cases passed"
[ $failures -eq 0 ]
