#!/bin/sh
# Runs every benchmark program of a build (default build/release) once, with
# one iteration of each benchmark, no warm-up and no repetitions: a short
# check that each benchmark still runs, not a measurement. A program that
# fails, runs no benchmark or reports a benchmark's error fails the stage, as
# does a build without benchmark programs. Each program gets an X server of
# its own where Xvfb is installed, since programs side by side on one server
# would cover each other's windows and read the wrong pixels back (else
# VEK_BENCH_X_DISPLAY, or VEK_TEST_X_DISPLAY as scripts/test.sh starts it);
# VEK_JOBS programs run at a time (default: nproc), the next one starting as
# soon as one ends; a program
# still running after VEK_BENCH_SMOKE_SECONDS (default 600) fails. Each
# program's results are kept in <build>/bench/smoke/<program>.json.
set -eu

cd "$(dirname "$0")/.."
SCRIPT="$PWD/scripts/run_benchmarks_smoke.sh"
# The script runs itself for each program: --one BUILD NAME.
ONE=""
if [ "${1:-}" = "--one" ]; then
    ONE=$3
    shift
fi
BUILD=${1:-build/release}
JOBS=${VEK_JOBS:-$(nproc 2>/dev/null || echo 2)}
LIMIT=${VEK_BENCH_SMOKE_SECONDS:-600}
OUT="$BUILD/bench/smoke"
mkdir -p "$OUT"

if [ -z "$ONE" ]; then
    VEK_SMOKE_OWN_X=""
    if [ -z "${VEK_BENCH_X_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
        VEK_SMOKE_OWN_X=1
    fi
    export VEK_SMOKE_OWN_X
    if [ -n "${VEK_TEST_X_DISPLAY:-}" ]; then
        VEK_BENCH_X_DISPLAY=${VEK_BENCH_X_DISPLAY:-$VEK_TEST_X_DISPLAY}
        export VEK_BENCH_X_DISPLAY
    fi
fi

programs=0
for source in bench/bench_*.cpp; do
    [ -f "$source" ] && programs=$((programs + 1))
done
if [ "$programs" -eq 0 ]; then
    echo "no benchmark programs in bench/" >&2
    exit 1
fi

# smoke_one NAME: runs one program; prints its output when it fails.
smoke_one() {
    name=$1
    program="$BUILD/bench/$name"
    json="$OUT/$name.json"
    log="$OUT/$name.log"
    rm -f "$json"
    if [ ! -x "$program" ]; then
        echo "== $name: FAILED: $program was not built"
        return 1
    fi
    start=$(date +%s)
    status=0
    timeout --kill-after=10 "$LIMIT" "$program" --benchmark_min_time=0 --benchmark_min_warmup_time=0 --benchmark_repetitions=1 \
        --benchmark_out="$json" --benchmark_out_format=json >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        [ "$status" -eq 124 ] && echo "== $name: FAILED: still running after $LIMIT s"
        echo "== $name: FAILED (exit status $status)"
        tail -n 40 "$log"
        return 1
    fi
    ran=$(grep -c '"run_type": "iteration"' "$json" 2>/dev/null || true)
    errors=$(grep -c '"error_occurred": true' "$json" 2>/dev/null || true)
    if [ "${ran:-0}" -eq 0 ] || [ "${errors:-0}" -ne 0 ]; then
        echo "== $name: FAILED: ${ran:-0} benchmarks ran, ${errors:-0} reported an error"
        grep -B 2 -A 2 '"error_message"' "$json" 2>/dev/null || tail -n 40 "$log"
        return 1
    fi
    echo "== $name: $ran benchmarks ran once in $(($(date +%s) - start)) s"
}

if [ -n "$ONE" ]; then
    if [ -n "${VEK_SMOKE_OWN_X:-}" ]; then
        . "$PWD/scripts/test_x_servers.sh"
        XVFB_DIR=$(mktemp -d)
        trap stop_test_x_servers EXIT
        start_xvfb 96 VEK_BENCH_X_DISPLAY
        if [ -z "$VEK_BENCH_X_DISPLAY" ]; then
            echo "== $ONE: FAILED: its X server did not start"
            exit 1
        fi
        export VEK_BENCH_X_DISPLAY
    fi
    # The report is printed at once, so that the reports of programs running
    # side by side do not mix.
    report="$OUT/$ONE.report"
    status=0
    smoke_one "$ONE" >"$report" 2>&1 || status=$?
    cat "$report"
    rm -f "$report"
    exit "$status"
fi

# The programs of many seconds start first, so that the others fill the
# remaining jobs beside them instead of leaving one program running alone
# at the end.
FIRST="bench_game_frames bench_hash_map bench_opengl_device_quads bench_vulkan_device_quads"
# xargs ends with status 123 when a program failed.
{
    for name in $FIRST; do
        [ -f "bench/$name.cpp" ] && echo "$name"
    done
    for source in bench/bench_*.cpp; do
        [ -f "$source" ] || continue
        name=$(basename "$source" .cpp)
        case " $FIRST " in
            *" $name "*) ;;
            *) echo "$name" ;;
        esac
    done
} | xargs -P "$JOBS" -I '{}' "$SCRIPT" --one "$BUILD" '{}' || exit 1
