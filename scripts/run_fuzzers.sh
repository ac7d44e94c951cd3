#!/bin/sh
# Runs each libFuzzer target of a build configured with -DVEK_FUZZ=ON
# (default build/sanitize, as scripts/test.sh makes it). The targets share
# one time budget: VEK_FUZZ_SECONDS of wall time in all (default 120; 40
# with two jobs or fewer, where the rest of the test command takes longest),
# with VEK_JOBS targets at a time (default: nproc), each for the budget divided by
# the number of rounds that takes, at least VEK_FUZZ_MIN_SECONDS (default 2).
# A target's output is shown when it ends; an input that fails is kept as
# <build>/corpus/<target>-crash-<hash>. Finding nothing to run fails: no
# targets, a target without seeds in fuzz/corpus/<target>/, or a run that
# executed no input.
set -eu

cd "$(dirname "$0")/.."
BUILD=${1:-build/sanitize}
MIN_SECONDS=${VEK_FUZZ_MIN_SECONDS:-2}
JOBS=${VEK_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "$JOBS" -le 2 ]; then
    TOTAL_SECONDS=${VEK_FUZZ_SECONDS:-40}
else
    TOTAL_SECONDS=${VEK_FUZZ_SECONDS:-120}
fi

if ! grep -q '^VEK_FUZZ:BOOL=ON$' "$BUILD/CMakeCache.txt" 2>/dev/null; then
    echo "$BUILD is not a build configured with -DVEK_FUZZ=ON (scripts/test.sh makes build/sanitize)" >&2
    exit 1
fi
cmake --build "$BUILD" -j "$JOBS"

targets=0
for source in fuzz/fuzz_*.cpp; do
    [ -f "$source" ] && targets=$((targets + 1))
done
if [ "$targets" -eq 0 ]; then
    echo "no fuzz targets in fuzz/" >&2
    exit 1
fi
rounds=$(((targets + JOBS - 1) / JOBS))
seconds=$((TOTAL_SECONDS / rounds))
if [ "$seconds" -lt "$MIN_SECONDS" ]; then
    seconds=$MIN_SECONDS
fi
# Leaks that libraries make on their own (fuzz/lsan_suppressions.txt).
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$PWD/fuzz/lsan_suppressions.txt"
export LSAN_OPTIONS
echo "fuzzing $targets targets for ${seconds}s each, $JOBS at a time"
# libFuzzer counts its run time in whole seconds and stops once they exceed
# -max_total_time: a limit of N runs N + 1 seconds.
limit=$((seconds - 1))
if [ "$limit" -lt 1 ]; then
    limit=1
fi

# fuzz_one NAME: runs one target into its log; prints the log; fails with it.
fuzz_one() {
    name=$1
    corpus="$BUILD/corpus/$name"
    log="$BUILD/corpus/$name.log"
    mkdir -p "$corpus"
    seeds="fuzz/corpus/$name"
    if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
        echo "== $name: FAILED: no seed inputs in $seeds"
        return 1
    fi
    if "$BUILD/fuzz/$name" -max_total_time="$limit" -print_final_stats=1 -artifact_prefix="$corpus-" \
        "$corpus" "$seeds" >"$log" 2>&1; then
        executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        if [ "${executed:-0}" -eq 0 ]; then
            echo "== $name: FAILED: no input was executed"
            tail -n 40 "$log"
            return 1
        fi
        echo "== $name: passed"
        tail -n 12 "$log"
    else
        echo "== $name: FAILED"
        tail -n 80 "$log"
        return 1
    fi
}

failed=0
running=0
pids=""
for source in fuzz/fuzz_*.cpp; do
    [ -f "$source" ] || continue
    fuzz_one "$(basename "$source" .cpp)" &
    pids="$pids $!"
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        for pid in $pids; do
            wait "$pid" || failed=1
        done
        pids=""
        running=0
    fi
done
for pid in $pids; do
    wait "$pid" || failed=1
done
exit "$failed"
