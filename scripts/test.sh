#!/bin/sh
# Installs the dependencies, builds everything and runs every test: the gcc
# release build, then one clang build with ASan + UBSan that runs the unit
# tests again and the libFuzzer targets. Prints the time of each stage.
set -eu
STAGE_START=$(date +%s)

cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install_dependencies.sh
python3 tools/check_layers.py

# stage_done NAME: prints the time since the previous stage ended.
stage_done() {
    now=$(date +%s)
    echo "==== stage time: $1: $((now - STAGE_START)) s"
    STAGE_START=$now
}
stage_done "install"
JOBS=${VEK_JOBS:-$JOBS}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_UNITY_BUILD=ON
cmake --build build/release -j "$JOBS"
stage_done "release: configure+build"
ctest --test-dir build/release --output-on-failure -j "$JOBS"
stage_done "release: tests"

# Line tables are all the sanitizers' reports need, and much cheaper than
# full debug information.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_UNITY_BUILD=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_FUZZ=ON -DVEK_BUILD_BENCHMARKS=OFF \
      -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
cmake --build build/sanitize -j "$JOBS"
stage_done "sanitize: configure+build"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"
stage_done "sanitize: tests"

./scripts/run_fuzzers.sh build/sanitize
stage_done "fuzzing"
