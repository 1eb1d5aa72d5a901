#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# them one after the other, each for SECONDS (default 600), on one core.
#
#   tools/fuzz/run.sh [SECONDS] [TARGET...]      targets: savechunk json admessage housead-json
#                                                 housead-html httpresponse (default: all)
#                                                 and, built on the whole system in $FUZZ_DIR/cmake:
#                                                 prefsfile content nativemessage automation config
#   tools/fuzz/run.sh --list                     prints every target
#
# FUZZ_BUILD_ONLY=1 builds the targets and runs none; FUZZ_NO_BUILD=1 then runs the targets built
# (several at once, as tools/campaign/run.sh does, without builds in the same folder at once).
# FUZZ_ECHO=1 shows the log lines of the whole-system targets (to read what an input did).
# Installs clang and libclang-rt-14-dev when missing. Work files go to $FUZZ_DIR (default build-fuzz/); a crash
# leaves its input there and makes the script fail.
set -e
cd "$(dirname "$0")/../.."
WHOLE="prefsfile content nativemessage automation config"
ALL="savechunk json admessage housead-json housead-html httpresponse $WHOLE"
if [ "${1:-}" = --list ]; then
    echo $ALL
    exit 0
fi
tools/deps.sh fuzz
SECONDS_EACH=${1:-600}
[ $# -gt 0 ] && shift
TARGETS=${*:-$ALL}
OUT=${FUZZ_DIR:-build-fuzz}
CXX=${FUZZ_CXX:-clang++}
mkdir -p "$OUT"

FLAGS="-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I."
CORE="sdk/core/Json.cpp sdk/core/CaseInsensitiveMap.cpp engine/Base64.cpp sdk/core/CRC32.cpp"
STORE="sdk/core/XPlayerPrefsSaveModel.cpp engine/Log.cpp engine/PlayerPrefs.cpp engine/FileSystem.cpp engine/Platform.cpp"

build() {
    name=$1
    src=$2
    if [ -n "${FUZZ_NO_BUILD:-}" ] && [ -x "$OUT/$name" ]; then return; fi
    if [ ! -x "$OUT/$name" ] || [ -n "$(find sdk/core sdk/ads engine tools/fuzz -newer "$OUT/$name" -name '*.[ch]*' | head -1)" ]; then
        echo "fuzz: building $name"
        # shellcheck disable=SC2086
        $CXX $FLAGS -o "$OUT/$name" $src $CORE $STORE -lz
    fi
}

# The targets on the whole system: one clang build of every layer, made once for all of them.
whole_build() {
    if [ -n "${FUZZ_NO_BUILD:-}" ] && [ -x "$OUT/$1-fuzzer" ]; then return; fi
    if [ ! -f "$OUT/cmake/build.ninja" ]; then
        CC=${FUZZ_CC:-clang} CXX=$CXX cmake -S . -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNR_FUZZ=ON \
            -DNR_TESTS=OFF -DNR_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1 >"$OUT/cmake.log" || { cat "$OUT/cmake.log"; exit 1; }
    fi
    echo "fuzz: building $1-fuzzer"
    cmake --build "$OUT/cmake" -j "${NR_JOBS:-4}" --target "$1-fuzzer" >>"$OUT/cmake.log" 2>&1 || {
        tail -40 "$OUT/cmake.log"
        exit 1
    }
    ln -sf "cmake/$1-fuzzer" "$OUT/$1-fuzzer"
}

status=0
for t in $TARGETS; do
    max_len=8192
    case $t in
        savechunk) build savechunk-fuzzer tools/fuzz/SaveChunkFuzzer.cpp ;;
        json) build json-fuzzer tools/fuzz/JsonFuzzer.cpp ;;
        admessage) build admessage-fuzzer "tools/fuzz/AdMessageFuzzer.cpp sdk/ads/LSADMessage.cpp" ;;
        housead-json) build housead-json-fuzzer "tools/fuzz/HouseAdJsonFuzzer.cpp sdk/ads/OstrelAdMsgParser.cpp" ;;
        housead-html) build housead-html-fuzzer "tools/fuzz/HouseAdHtmlFuzzer.cpp sdk/ads/OstrelAdMsgParser.cpp" ;;
        httpresponse) build httpresponse-fuzzer "tools/fuzz/HttpResponseFuzzer.cpp engine/HttpResponseReader.cpp" ;;
        # Long enough for values nested far past the store's limit, and for whole scene files.
        prefsfile | content) whole_build "$t"; max_len=65536 ;;
        nativemessage | automation | config) whole_build "$t" ;;
        *) echo "fuzz: unknown target $t" >&2; exit 2 ;;
    esac
    [ -n "${FUZZ_BUILD_ONLY:-}" ] && continue
    corpus="$OUT/corpus-$t"
    mkdir -p "$corpus"
    echo "fuzz: running $t for $SECONDS_EACH s"
    if ! "$OUT/$t-fuzzer" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$OUT/$t-" "$corpus" "tools/fuzz/seeds/$t" 2>"$OUT/$t.log"; then
        echo "fuzz: $t FAILED (see $OUT/$t.log)"
        status=1
    fi
    grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|Done )" "$OUT/$t.log" || true
done
exit $status
