#!/bin/sh
# A quick answer from the tests: builds and runs the tests of the modules or
# areas named (as in the ctest entries: "common", "lib_vulkan",
# "game/shell"), or with --release the release build's tests that the test
# command runs (the whole sets: the walks of every demo level, the game's
# long end-to-end runs, the sky panoramas' band rows, the C parser's full
# lengths, the collision oracle's every configuration, the resource chains of
# 100,000), and nothing else.
#
#   scripts/quick_test.sh MODULE[/AREA]...   the sanitizer build (build/sanitize)
#   scripts/quick_test.sh --release          the release build (build/release)
#
# Both builds are configured as scripts/test.sh configures them and share
# its folders, so a later full run builds on what this one built. Only the
# test programs of the named modules (and what they link) are built; the
# tests run on two private X servers. VEK_JOBS sets the parallel jobs
# (default: nproc). The dependencies must be installed
# (scripts/install_dependencies.sh).
set -eu

cd "$(dirname "$0")/.."
JOBS=${VEK_JOBS:-$(nproc 2>/dev/null || echo 2)}

usage() {
    echo "usage: $0 MODULE[/AREA]... | --release" >&2
    exit 2
}
[ "$#" -gt 0 ] || usage

. ./scripts/test_x_servers.sh
trap stop_test_x_servers EXIT
trap 'exit 130' INT TERM

if [ "$1" = "--release" ]; then
    [ "$#" -eq 1 ] || usage
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_UNITY_BUILD=ON -DVEK_BUILD_TESTS=ON \
          '-DVEK_TEST_MODULES=tools;game/shell;game/scenery;language/ansi_c;geometry/collision;core/resources;lib_vulkan/drawing' \
          -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build build/release -j "$JOBS" --target tests/tools/all tests/game/all tests/vek_language/all \
          tests/vek_geometry/all tests/vek_core/all tests/vek_lib_vulkan/all
    start_test_x_servers
    ctest --test-dir build/release --output-on-failure --no-tests=error -j "$JOBS" -L '^whole_sets$'
    exit 0
fi

# The build folders (tests/<folder>) and the label expression of the names.
TARGETS=""
LABELS=""
for name in "$@"; do
    case "$name" in
        -* | */*/* | /* | */ | vek_* | *[!a-zA-Z0-9_/]*) echo "not a module or area name: $name" >&2; usage ;;
    esac
    module=${name%%/*}
    if [ -d "tests/vek_$module" ]; then
        folder=vek_$module
    elif [ -d "tests/$module" ] && [ -f "tests/$module/CMakeLists.txt" ]; then
        folder=$module
    else
        echo "no module $module has tests (tests/vek_$module or tests/$module)" >&2
        exit 2
    fi
    case " $TARGETS " in
        *" tests/$folder/all "*) ;;
        *) TARGETS="$TARGETS tests/$folder/all" ;;
    esac
    LABELS="${LABELS:+$LABELS|}$name"
done

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_UNITY_BUILD=ON -DVEK_TEST_MODULES= \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_FUZZ=ON -DVEK_FUZZ_TRACE_COMPARES=OFF \
      -DVEK_BUILD_BENCHMARKS=OFF -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
      >/dev/null
# shellcheck disable=SC2086
cmake --build build/sanitize -j "$JOBS" --target $TARGETS
start_test_x_servers
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=10" \
    ctest --test-dir build/sanitize --output-on-failure --no-tests=error -j "$JOBS" -L "^($LABELS)(/|\$)"
