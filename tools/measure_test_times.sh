#!/bin/sh
# Measures scripts/test.sh as docs/ci.md reports it: the committed HEAD is
# cloned into two new folders and run in each on two cores (taskset, VEK_JOBS=2)
# with a private ccache: first empty (cold), then holding the first run's
# results (warm: the same commit built before in another folder). Prints the
# load, the stage times, the ccache statistics and the line count of src,
# tests and game. Each run has its own, at first empty cache folder (XDG_CACHE_HOME:
# the driver's shader cache), as on a fresh machine. Usage:
# tools/measure_test_times.sh [work folder] (default: a new folder under
# /tmp); VEK_MEASURE_CPUS picks the cores (default 0,1).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/vek-measure-XXXXXX)}
CPUS=${VEK_MEASURE_CPUS:-0,1}
export CCACHE_DIR="$WORK/ccache"
mkdir -p "$CCACHE_DIR"

commit=$(git -C "$ROOT" rev-parse HEAD)
lines=$(git -C "$ROOT" grep -c '' "$commit" -- 'src/*.cpp' 'src/*.h' 'src/*.c' 'tests/*.cpp' 'tests/*.h' 'tests/*.c' \
        'game/*.cpp' 'game/*.h' | awk -F: '{ total += $NF } END { print total }')
echo "commit $(git -C "$ROOT" rev-parse --short "$commit"), $lines lines in src, tests and game"

for run in cold warm; do
    # Both runs build the commit that was HEAD when the measurement began.
    git clone -q "$ROOT" "$WORK/$run"
    git -C "$WORK/$run" checkout -q "$commit"
    ccache -z >/dev/null
    mkdir -p "$WORK/$run-cache"
    echo "== $run run in $WORK/$run; load before: $(uptime)"
    start=$(date +%s)
    if taskset -c "$CPUS" env VEK_JOBS=2 XDG_CACHE_HOME="$WORK/$run-cache" "$WORK/$run/scripts/test.sh" >"$WORK/$run.log" 2>&1; then
        result=passed
    else
        result=FAILED
    fi
    echo "$run run $result in $(($(date +%s) - start)) s (log: $WORK/$run.log); load after: $(uptime)"
    grep '^==== stage time' "$WORK/$run.log" || true
    ccache -s | sed -n '1,6p'
    # The warm run needs only the cache: its build folders would fill the disk.
    rm -rf "$WORK/$run/build"
done
