#!/bin/sh
# The whole campaign, for hours, on at most JOBS cores (default 4), nice'd: random input over
# every screen, kills during play, disks that stop taking writes, every fuzz target, and the
# threaded tests under ThreadSanitizer. Builds what it needs (a sanitizer build of the game in
# $CAMPAIGN_BUILD, default build/campaign, or ./test's build/test if named; the fuzz targets in build-fuzz; the threaded tests in
# build/tsan), runs the parts one after the other and prints one table of figures. Each part's
# output is kept in OUT (default build/campaign-out); a part that finds something fails the run.
#
#   tools/campaign/run.sh [OUT]
#
# Sizes (environment): TAPS (1000000), KILLS (1000), DISKS (200), FUZZ_SECONDS (600 a target),
# TSAN_REPEAT (20 runs of each threaded test program), SEED (1), JOBS (4), PARTS (all of:
# monkey kills disks fuzz tsan).
set -u
cd "$(dirname "$0")/../.."
SRC=$PWD
OUT=${1:-build/campaign-out}
TAPS=${TAPS:-1000000}
KILLS=${KILLS:-1000}
DISKS=${DISKS:-200}
FUZZ_SECONDS=${FUZZ_SECONDS:-600}
TSAN_REPEAT=${TSAN_REPEAT:-20}
SEED=${SEED:-1}
JOBS=${JOBS:-4}
PARTS=${PARTS:-monkey kills disks fuzz tsan}
BUILD=${CAMPAIGN_BUILD:-build/campaign}
TSAN_BUILD=${NR_TSAN_BUILD:-build/tsan}
export NR_JOBS=$JOBS FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
mkdir -p "$OUT"
TABLE=$OUT/table.txt
: >"$TABLE"
status=0

# row PART RESULT FIGURES
row() {
    printf '%-14s %-6s %s\n' "$1" "$2" "$3" >>"$TABLE"
    [ "$2" = ok ] || [ "$2" = skip ] || status=1
}
has() { case " $PARTS " in *" $1 "*) return 0 ;; esac; return 1; }
# last LOG PATTERN: the last line of LOG matching PATTERN.
last() { grep -E "$2" "$1" 2>/dev/null | tail -1; }

tools/deps.sh >/dev/null
if has monkey || has kills || has disks; then
    echo "campaign: building the game with AddressSanitizer and UndefinedBehaviorSanitizer in $BUILD"
    # A build folder already configured (./test's build/test, say) is built as it is.
    [ -f "$BUILD/build.ninja" ] ||
        cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNR_SANITIZE=ON -DNR_TESTS=OFF -DNR_BENCH=OFF >/dev/null
    nice cmake --build "$BUILD" -j "$JOBS" --target ninerooms nrmonkey nr_assets >"$OUT/build.log" 2>&1 ||
        { tail -30 "$OUT/build.log"; exit 1; }
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$SRC/tests/support/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if has monkey; then
    echo "campaign: $TAPS random taps"
    start=$(date +%s)
    # Five shapes run side by side in tools/monkey/run.sh.
    nice tools/monkey/run.sh "$BUILD" "$OUT/monkey" "$SEED" "$TAPS" 5000 >"$OUT/monkey.log" 2>&1
    rc=$?
    line=$(last "$OUT/monkey.log" '^monkey: [0-9]+ taps')
    row monkey "$([ $rc -eq 0 ] && echo ok || echo FOUND)" "${line#monkey: } ($(($(date +%s) - start)) s)"
fi

if has kills && [ ! -f tools/campaign/kills.py ]; then
    row kills skip "tools/campaign/kills.py is not here"
elif has kills; then
    echo "campaign: $KILLS kills"
    nice python3 tools/campaign/kills.py "$BUILD" "$OUT/kills" --runs "$KILLS" --jobs "$JOBS" --seed "$SEED" \
        >"$OUT/kills.log" 2>&1
    rc=$?
    line=$(last "$OUT/kills.log" '^kills: [0-9]+ kills')
    row kills "$([ $rc -eq 0 ] && echo ok || echo FOUND)" "${line#kills: }"
fi

if has disks; then
    echo "campaign: $DISKS disk trials"
    nice python3 tools/campaign/disks.py "$BUILD" "$OUT/disks" --trials "$DISKS" --jobs "$JOBS" --seed "$SEED" \
        >"$OUT/disks.log" 2>&1
    rc=$?
    line=$(last "$OUT/disks.log" '^disks: ')
    case $line in *skipped*) result=skip ;; *) result=$([ $rc -eq 0 ] && echo ok || echo FOUND) ;; esac
    row disks "$result" "${line#disks: }"
fi

if has fuzz; then
    targets=$(tools/fuzz/run.sh --list)
    echo "campaign: fuzzing $targets, $FUZZ_SECONDS s each, $JOBS at once"
    FUZZ_BUILD_ONLY=1 nice tools/fuzz/run.sh 1 $targets >"$OUT/fuzz-build.log" 2>&1 ||
        { tail -30 "$OUT/fuzz-build.log"; exit 1; }
    # JOBS queues of targets, side by side.
    i=0
    for t in $targets; do
        eval "queue$((i % JOBS))=\"\${queue$((i % JOBS)):-} $t\""
        i=$((i + 1))
    done
    q=0
    while [ $q -lt "$JOBS" ]; do
        eval "list=\${queue$q:-}"
        [ -n "$list" ] && (for t in $list; do FUZZ_NO_BUILD=1 nice tools/fuzz/run.sh "$FUZZ_SECONDS" "$t" >"$OUT/fuzz-$t.out" 2>&1; done) &
        q=$((q + 1))
    done
    wait
    for t in $targets; do
        log=$FUZZ_DIR/$t.log
        runs=$(last "$log" '^stat::number_of_executed_units' | awk '{print $2}')
        secs=$(last "$log" '^Done [0-9]+ runs in' | sed -n 's/.* in \([0-9]*\) second.*/\1/p')
        if grep -q "FAILED" "$OUT/fuzz-$t.out"; then
            row "$t" FOUND "see $log and the input $FUZZ_DIR/$t-*"
        else
            row "$t" ok "${runs:-?} executions in ${secs:-?} s, nothing found"
        fi
    done
fi

if has tsan; then
    echo "campaign: the threaded tests under ThreadSanitizer, $TSAN_REPEAT times each"
    cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNR_TSAN=ON -DNR_TESTS=ON -DNR_BENCH=OFF >/dev/null &&
        nice cmake --build "$TSAN_BUILD" -j "$JOBS" --target nr_thread_tests >"$OUT/tsan-build.log" 2>&1 ||
        { tail -30 "$OUT/tsan-build.log"; exit 1; }
    for program in "$TSAN_BUILD"/tests/tests_*; do
        name=$(basename "$program")
        start=$(date +%s)
        # A fresh process each time: some tests keep what earlier ones left in the engine's state.
        rc=0 n=0
        : >"$OUT/tsan-$name.log"
        while [ $n -lt "$TSAN_REPEAT" ] && [ $rc -eq 0 ]; do
            TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
                nice "$program" --gtest_brief=1 >>"$OUT/tsan-$name.log" 2>&1 || rc=$?
            n=$((n + 1))
        done
        tests=$("$program" --gtest_list_tests | grep -c '^  ')
        if [ $rc -eq 0 ] && ! grep -q "WARNING: ThreadSanitizer" "$OUT/tsan-$name.log"; then
            row tsan ok "$name: $TSAN_REPEAT runs of $tests tests in $(($(date +%s) - start)) s, no report"
        else
            row tsan FOUND "$name: see $OUT/tsan-$name.log"
        fi
    done
fi

echo
printf '%-14s %-6s %s\n' part result figures
cat "$TABLE"
exit $status
