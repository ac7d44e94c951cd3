#!/bin/sh
# Installs the dependencies, builds everything and runs every test: the gcc
# release build of the libraries and benchmarks, each benchmark run once, and
# of the tools' and the game shell's tests for the whole sets (the walks of
# every demo level, the game's long end-to-end runs); one
# clang build with ASan + UBSan that runs the unit tests and the libFuzzer
# targets; and a clang build with ThreadSanitizer of the threaded tests only.
# Prints the time of each stage. A stage that finds nothing to run fails.
set -eu
STAGE_START=$(date +%s)

cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install_dependencies.sh
python3 tools/check_layers.py

# The three builds take about 12 GB together. A run on a disk without room
# for what they still lack stops here with a clear message, not later in a
# compiler's or linker's write error.
BUILDS_KB=$(du -sk build 2>/dev/null | cut -f1 || true)
NEEDED_KB=$((12 * 1024 * 1024 - ${BUILDS_KB:-0}))
FREE_KB=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "$FREE_KB" -lt "$NEEDED_KB" ]; then
    echo "test.sh: $((FREE_KB / 1024)) MB free here, the builds need about $((NEEDED_KB / 1024)) MB more" >&2
    exit 1
fi

# stage_done NAME: prints the wall time since the previous stage ended and the
# CPU time (user + sys) its processes took, which depends much less on the
# machine's load (a build on two cores takes about half its CPU time).
TIMES_FILE=$(mktemp)
STAGE_CPU=0
stage_done() {
    now=$(date +%s)
    times >"$TIMES_FILE"
    cpu=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } print t }' \
          "$TIMES_FILE")
    echo "==== stage time: $1: $((now - STAGE_START)) s, CPU $(awk "BEGIN { printf \"%.0f\", $cpu - $STAGE_CPU }") s"
    STAGE_START=$now
    STAGE_CPU=$cpu
}
stage_done "install"
JOBS=${VEK_JOBS:-$JOBS}

# Two private X servers for the system module's tests (96 and 144 dpi),
# stopped by their process ids when the script ends, also on failure.
. ./scripts/test_x_servers.sh
stop_all() {
    stop_test_x_servers
    rm -f "$TIMES_FILE"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
start_test_x_servers
stage_done "X servers"

# The optimised build compiles what needs optimised code: the libraries, the
# game, its tools, the benchmarks and the tests of the tools, of the game's
# shell and scenery, of the C parser, of the collision detector, of the
# resources and of the Vulkan drawing, whose whole sets run here: the walks
# of every demo level, the route fight through three levels, the route
# frames to the third, the lettering on both devices at both sizes, the
# window modes with and without a window manager, every band row case of the
# sky panoramas, the C parser's nestings, literals and long inputs at their
# full lengths, every configuration of the collision oracle, the
# resource chains of 100,000, the Vulkan pictures drawn both ways (the
# sanitizer build below runs every test, those on a shorter set of the same
# paths). Any
# compiler warning fails it (also in a file that a later run finds up to
# date, where a check of the build's output would see nothing).
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_UNITY_BUILD=ON -DVEK_BUILD_TESTS=ON \
      '-DVEK_TEST_MODULES=tools;game/shell;game/scenery;language/ansi_c;geometry/collision;core/resources;lib_vulkan/drawing' \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build/release -j "$JOBS"
stage_done "release: configure+build"
./scripts/run_benchmarks_smoke.sh build/release
stage_done "release: benchmark smoke"

# The release game with its demo data, started under a private Xvfb as a
# player would and driven to the title by the screenshot script (its shot
# is thrown away): the script that makes the README's pictures keeps
# working.
./build/release/tools/demo_data/quorvantis_demo_data build/release/game
SHOTS_DIR=$(mktemp -d)
./tools/make_screenshots.sh --title-only build/release/game "$SHOTS_DIR"
rm -rf "$SHOTS_DIR"
stage_done "release: game to the title"
ctest --test-dir build/release --output-on-failure --no-tests=error -j "$JOBS" -L '^whole_sets$'
stage_done "release: tests"

# Line tables are all the sanitizers' reports need, and much cheaper than
# full debug information. The tests link the fuzz targets' instrumented
# libraries: without the comparison tracing they take about a fifth less
# time where the framework's own code runs, and in the few seconds each
# target gets here the fuzzer reaches the same coverage without it.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_UNITY_BUILD=ON -DVEK_TEST_MODULES= \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_FUZZ=ON -DVEK_FUZZ_TRACE_COMPARES=OFF \
      -DVEK_BUILD_BENCHMARKS=OFF -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
cmake --build build/sanitize -j "$JOBS"
stage_done "sanitize: configure+build"
# AddressSanitizer unwinds the stack at every allocation and free for its
# reports (30 frames by default); the tests allocate much, in the Vulkan
# driver and the shader compiler too, and 10 frames still lead from the
# allocation into the code that made it.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=10" \
    ctest --test-dir build/sanitize --output-on-failure --no-tests=error -j "$JOBS"
stage_done "sanitize: tests"

# ThreadSanitizer over the tests that run threads of their own: the audio
# context under a device thread, and the OpenAL device whose event thread
# deletes finished effects while the main thread creates more. Only their two
# programs are built, and only those tests run; a report fails the stage
# (OpenAL Soft itself is not instrumented: see the suppressions file).
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_UNITY_BUILD=ON -DVEK_TEST_MODULES= \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_SANITIZE_THREAD=ON -DVEK_BUILD_BENCHMARKS=OFF \
      -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
cmake --build build/tsan -j "$JOBS" --target vek_audio_tests vek_lib_openAL_tests
stage_done "tsan: configure+build"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1"
export TSAN_OPTIONS="$TSAN_OPTIONS suppressions='$PWD/scripts/tsan_suppressions.txt'"
# run_threaded PROGRAM FILTER: runs the tests FILTER selects; selecting none
# fails (a renamed test would otherwise leave the stage empty).
run_threaded() {
    if [ "$("$1" --gtest_filter="$2" --gtest_list_tests | grep -c '^  ')" -eq 0 ]; then
        echo "no test of $1 matches $2"
        exit 1
    fi
    "$1" --gtest_filter="$2"
}
run_threaded build/tsan/tests/vek_audio/vek_audio_tests 'AudioPlaybackTest.*Thread*'
run_threaded build/tsan/tests/vek_lib_openAL/vek_lib_openAL_tests \
    'OpenALEndToEnd.*:OpenALEventThreadStress.*:OpenALMissedStopsTest.*:OpenALSourceQueuesTest.*'
unset TSAN_OPTIONS
stage_done "tsan: tests"

./scripts/run_fuzzers.sh build/sanitize
stage_done "fuzzing"
