#!/bin/sh
# Runs each libFuzzer target of a build configured with -DVEK_FUZZ=ON
# (default build/sanitize, as scripts/test.sh makes it). The targets share
# one time budget, VEK_FUZZ_SECONDS in all (default 180), split evenly with
# at least VEK_FUZZ_MIN_SECONDS (default 10) per target.
set -eu

cd "$(dirname "$0")/.."
BUILD=${1:-build/sanitize}
TOTAL_SECONDS=${VEK_FUZZ_SECONDS:-180}
MIN_SECONDS=${VEK_FUZZ_MIN_SECONDS:-10}
JOBS=${VEK_JOBS:-$(nproc 2>/dev/null || echo 2)}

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
    echo "no fuzz targets"
    exit 0
fi
seconds=$((TOTAL_SECONDS / targets))
if [ "$seconds" -lt "$MIN_SECONDS" ]; then
    seconds=$MIN_SECONDS
fi

for source in fuzz/fuzz_*.cpp; do
    [ -f "$source" ] || continue
    name=$(basename "$source" .cpp)
    fuzzer="$BUILD/fuzz/$name"
    corpus="$BUILD/corpus/$name"
    mkdir -p "$corpus"
    seeds=""
    [ -d "fuzz/corpus/$name" ] && seeds="fuzz/corpus/$name"
    echo "fuzzing $name for ${seconds}s"
    # shellcheck disable=SC2086
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" $seeds
done
