#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# them one after the other, each for SECONDS (default 600), on one core.
#
#   tools/fuzz/run.sh [SECONDS] [TARGET...]      targets: savechunk json admessage housead-json
#                                                 housead-html httpresponse (default: all)
#
# Installs clang and libclang-rt-14-dev when missing. Work files go to $FUZZ_DIR (default build-fuzz/); a crash
# leaves its input there and makes the script fail.
set -e
cd "$(dirname "$0")/../.."
tools/deps.sh fuzz
SECONDS_EACH=${1:-600}
[ $# -gt 0 ] && shift
TARGETS=${*:-savechunk json admessage housead-json housead-html httpresponse}
OUT=${FUZZ_DIR:-build-fuzz}
CXX=${FUZZ_CXX:-clang++}
mkdir -p "$OUT"

FLAGS="-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I."
CORE="sdk/core/Json.cpp sdk/core/CaseInsensitiveMap.cpp engine/Base64.cpp sdk/core/CRC32.cpp"
STORE="sdk/core/XPlayerPrefsSaveModel.cpp engine/Log.cpp engine/PlayerPrefs.cpp engine/FileSystem.cpp engine/Platform.cpp"

build() {
    name=$1
    src=$2
    if [ ! -x "$OUT/$name" ] || [ -n "$(find sdk/core sdk/ads engine tools/fuzz -newer "$OUT/$name" -name '*.[ch]*' | head -1)" ]; then
        echo "fuzz: building $name"
        # shellcheck disable=SC2086
        $CXX $FLAGS -o "$OUT/$name" $src $CORE $STORE -lz
    fi
}

status=0
for t in $TARGETS; do
    case $t in
        savechunk) build savechunk-fuzzer tools/fuzz/SaveChunkFuzzer.cpp ;;
        json) build json-fuzzer tools/fuzz/JsonFuzzer.cpp ;;
        admessage) build admessage-fuzzer "tools/fuzz/AdMessageFuzzer.cpp sdk/ads/LSADMessage.cpp" ;;
        housead-json) build housead-json-fuzzer "tools/fuzz/HouseAdJsonFuzzer.cpp sdk/ads/OstrelAdMsgParser.cpp" ;;
        housead-html) build housead-html-fuzzer "tools/fuzz/HouseAdHtmlFuzzer.cpp sdk/ads/OstrelAdMsgParser.cpp" ;;
        httpresponse) build httpresponse-fuzzer "tools/fuzz/HttpResponseFuzzer.cpp engine/HttpResponseReader.cpp" ;;
        *) echo "fuzz: unknown target $t" >&2; exit 2 ;;
    esac
    corpus="$OUT/corpus-$t"
    mkdir -p "$corpus"
    echo "fuzz: running $t for $SECONDS_EACH s"
    if ! "$OUT/$t-fuzzer" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$OUT/$t-" "$corpus" "tools/fuzz/seeds/$t" 2>"$OUT/$t.log"; then
        echo "fuzz: $t FAILED (see $OUT/$t.log)"
        status=1
    fi
    grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|Done )" "$OUT/$t.log" || true
done
exit $status
