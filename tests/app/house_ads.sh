#!/bin/sh
# The game with the local house-ad service, as ./play --house-ads runs it: the panel comes two
# seconds after start over the title, a banner opens its game's page, the countdown closes it and
# the interstitial frequency is the service's. With the service stopped, or offline, the game
# starts as before and says why there is no panel.
#   tests/app/house_ads.sh GAME HOUSEADS OUT
set -u
GAME=$1
HOUSEADS=$2
OUT=$3
rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_in() {
    grep -q -F -- "$2" "$OUT/$1.log" || fail "$1: no line with \"$2\""
}

"$HOUSEADS" --port-file "$OUT/port" >"$OUT/service.log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null' EXIT
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do [ -s "$OUT/port" ] && break; sleep 0.1; done
[ -s "$OUT/port" ] || { echo "FAIL: the house-ad service did not start"; exit 1; }
url="http://127.0.0.1:$(cat "$OUT/port")"

cat >"$OUT/panel.nrs" <<SCRIPT
wait-scene TitleScene 600
wait-active WebviewPanel_portrait 300
wait-http 20
expect-log [FetchAdConfig] fetch adc info, inst count :3, bundleID:com.vettle.ninerooms, channelID:ostrel_pc
wait 40
screenshot $OUT/panel.png
tap-at 320 400
wait 3
expect-log OpenURL: https://play.google.com/store/apps/details?id=com.vettle.catcafe
wait 420
expect-active WebviewPanel_portrait false
expect-active LSWebviewInformation true
tap ButtonStart
SCRIPT
"$GAME" --headless --script "$OUT/panel.nrs" --house-ads-url "$url" --language English \
    --data-dir "$OUT/data" --fresh-data >"$OUT/panel.log" 2>&1 || fail "panel: $(grep -E 'FAIL|passed' "$OUT/panel.log" | head -3)"

kill $service
wait $service 2>/dev/null
cat >"$OUT/stopped.nrs" <<SCRIPT
wait-scene TitleScene 600
wait 200
expect-active WebviewPanel_portrait false
expect-log Url is not reachable $url/ads/?p=android&b=com.vettle.ninerooms&f=json&v=2&c=ostrel_pc skip loading
expect-log [FetchAdConfig] ERROR Request Finished with Error!
tap ButtonStart
SCRIPT
"$GAME" --headless --script "$OUT/stopped.nrs" --house-ads-url "$url" --data-dir "$OUT/data" --fresh-data \
    >"$OUT/stopped.log" 2>&1 || fail "stopped: $(grep -E 'FAIL|passed' "$OUT/stopped.log" | head -3)"

cat >"$OUT/offline.nrs" <<SCRIPT
wait-scene TitleScene 600
wait 200
expect-active WebviewPanel_portrait false
expect-log [FetchAdConfig] ERROR network not reachable
tap ButtonStart
SCRIPT
"$GAME" --headless --offline --script "$OUT/offline.nrs" --house-ads-url "$url" --data-dir "$OUT/data" \
    --fresh-data >"$OUT/offline.log" 2>&1 || fail "offline: $(grep -E 'FAIL|passed' "$OUT/offline.log" | head -3)"

for log in panel stopped offline; do
    grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$OUT/$log.log" && fail "$log: sanitizer report"
done
[ "$failures" -eq 0 ] && echo "house ads: the panel, a stopped service and offline all behave"
exit "$failures"
