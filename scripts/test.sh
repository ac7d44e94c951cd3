#!/bin/sh
# Installs the dependencies, builds everything and runs every test:
# first the normal build, then the unit tests again under ASan + UBSan.
set -eu

cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install_dependencies.sh
python3 tools/check_layers.py

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_UNITY_BUILD=ON
cmake --build build/release -j "$JOBS"
ctest --test-dir build/release --output-on-failure -j "$JOBS"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_SANITIZE=ON \
      -DVEK_BUILD_BENCHMARKS=OFF -DVEK_UNITY_BUILD=ON
cmake --build build/sanitize -j "$JOBS"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"

./scripts/run_fuzzers.sh
