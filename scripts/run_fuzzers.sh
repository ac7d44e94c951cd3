#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Skips (successfully) when clang is not installed.
set -eu

cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${VEK_FUZZ_SECONDS:-20}
JOBS=$(nproc 2>/dev/null || echo 2)

if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ not found: fuzz targets skipped"
    exit 0
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_FUZZ=ON \
      -DVEK_BUILD_TESTS=OFF -DVEK_BUILD_BENCHMARKS=OFF
cmake --build build/fuzz -j "$JOBS"

for source in fuzz/fuzz_*.cpp; do
    [ -f "$source" ] || continue
    name=$(basename "$source" .cpp)
    fuzzer="build/fuzz/fuzz/$name"
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds=""
    [ -d "fuzz/corpus/$name" ] && seeds="fuzz/corpus/$name"
    echo "fuzzing $name for ${SECONDS_PER_TARGET}s"
    # shellcheck disable=SC2086
    "$fuzzer" -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 "$corpus" $seeds
done
