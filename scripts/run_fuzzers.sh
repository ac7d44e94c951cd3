#!/bin/sh
# Runs each libFuzzer target of a build configured with -DVEK_FUZZ=ON
# (default build/sanitize, as scripts/test.sh makes it). The targets share
# one time budget: VEK_FUZZ_SECONDS of wall time in all (default 120; 40
# with two jobs or fewer, where the rest of the test command takes longest),
# with VEK_JOBS targets at a time (default: nproc).
#
# A target may have an options file, fuzz/<target>.options: one libFuzzer
# flag a line (such as -max_len=65536), passed to that target before the
# script's own flags (which win); lines starting with # are comments, empty
# lines are skipped. A comment line "# weight: N" gives the target N shares
# of the budget instead of one (for targets that are slow per input).
#
# The budget is cut into shares: the targets, heaviest first, go to the
# VEK_JOBS lanes one by one, each to the lane with the fewest shares so far;
# a lane runs its targets one after another, and a share lasts the budget
# divided by the shares of the fullest lane, at least VEK_FUZZ_MIN_SECONDS
# (default 2). Without weights that is the budget divided by the number of
# rounds of VEK_JOBS targets, as before weights.
#
# A target's output is shown when it ends; the inputs a run finds are kept in
# <build>/corpus/<target>/ until the next run, which starts from the seeds
# again; an input that fails is kept as <build>/corpus/<target>-crash-<hash>.
# Finding nothing to run fails: no targets, a target without seeds in
# fuzz/corpus/<target>/, or a run that executed no input; so does a
# malformed options file.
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

# target_weight NAME: prints the target's shares (1 without a weight line).
target_weight() {
    options="fuzz/$1.options"
    weight=1
    if [ -f "$options" ]; then
        line=$(grep -E '^[[:space:]]*#[[:space:]]*weight:' "$options" | tail -n 1 || true)
        if [ -n "$line" ]; then
            weight=$(printf '%s\n' "$line" |
                sed -n 's/^[[:space:]]*#[[:space:]]*weight:[[:space:]]*\([1-9][0-9]*\)[[:space:]]*$/\1/p')
            if [ -z "$weight" ]; then
                echo "$options: \"$line\" is not \"# weight: N\" with N at least 1" >&2
                return 1
            fi
        fi
    fi
    echo "$weight"
}

# check_options NAME: fails when a line of the target's options file is
# neither a comment nor a flag.
check_options() {
    options="fuzz/$1.options"
    [ -f "$options" ] || return 0
    bad=$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' "$options" | grep -n -v -E '^(#.*|-.*|)$' || true)
    if [ -n "$bad" ]; then
        echo "$options: lines that are neither a comment nor a libFuzzer flag:" >&2
        printf '%s\n' "$bad" >&2
        return 1
    fi
}

PLAN=$(mktemp)
trap 'rm -f "$PLAN" "$PLAN.lanes"' EXIT
targets=0
for source in fuzz/fuzz_*.cpp; do
    [ -f "$source" ] || continue
    name=$(basename "$source" .cpp)
    check_options "$name"
    weight=$(target_weight "$name")
    echo "$weight $name" >>"$PLAN"
    targets=$((targets + 1))
done
if [ "$targets" -eq 0 ]; then
    echo "no fuzz targets in fuzz/" >&2
    exit 1
fi
cmake --build "$BUILD" -j "$JOBS"

# The plan: "lane weight name" lines, heaviest targets first, each in the
# lane with the fewest shares so far; then the shares of the fullest lane.
sort -k1,1nr -k2,2 "$PLAN" | awk -v jobs="$JOBS" '
    { best = 0
      for (lane = 1; lane < jobs; lane++) if (load[lane] < load[best]) best = lane
      load[best] += $1
      print best, $1, $2 }' >"$PLAN.lanes"
mv "$PLAN.lanes" "$PLAN"
rounds=$(awk '{ load[$1] += $2 } END { for (lane in load) if (load[lane] > most) most = load[lane]; print most }' "$PLAN")
seconds=$((TOTAL_SECONDS / rounds))
if [ "$seconds" -lt "$MIN_SECONDS" ]; then
    seconds=$MIN_SECONDS
fi
# Leaks that libraries make on their own (fuzz/lsan_suppressions.txt).
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$PWD/fuzz/lsan_suppressions.txt"
export LSAN_OPTIONS
echo "fuzzing $targets targets for ${seconds}s a share ($rounds shares a lane), $JOBS at a time"

# fuzz_one NAME WEIGHT: runs one target for its shares into its log; prints
# the log; fails with it. libFuzzer counts its run time in whole seconds and
# stops once they exceed -max_total_time: a limit of N runs N + 1 seconds.
fuzz_one() {
    name=$1
    limit=$(($2 * seconds - 1))
    if [ "$limit" -lt 1 ]; then
        limit=1
    fi
    corpus="$BUILD/corpus/$name"
    log="$BUILD/corpus/$name.log"
    # Each run starts from the seeds alone: the inputs an earlier run kept
    # would be read and run again first, the longer the more runs came
    # before, and the stage would not be the same from one run to the next.
    rm -rf "$corpus"
    mkdir -p "$corpus"
    seeds="fuzz/corpus/$name"
    if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
        echo "== $name: FAILED: no seed inputs in $seeds"
        return 1
    fi
    # The options file's flags become the arguments, in its order.
    set --
    if [ -f "fuzz/$name.options" ]; then
        while IFS= read -r line || [ -n "$line" ]; do
            line=$(printf '%s\n' "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
            case "$line" in
            '' | '#'*) ;;
            *) set -- "$@" "$line" ;;
            esac
        done <"fuzz/$name.options"
    fi
    if "$BUILD/fuzz/$name" "$@" -max_total_time="$limit" -print_final_stats=1 -artifact_prefix="$corpus-" \
        "$corpus" "$seeds" >"$log" 2>&1; then
        executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        if [ "${executed:-0}" -eq 0 ]; then
            echo "== $name: FAILED: no input was executed"
            tail -n 40 "$log"
            return 1
        fi
        echo "== $name: passed ($executed inputs in $((limit + 1)) s)"
        tail -n 12 "$log"
    else
        echo "== $name: FAILED"
        tail -n 80 "$log"
        return 1
    fi
}

# run_lane LANE: runs the lane's targets one after another; fails when one did.
run_lane() {
    lane_failed=0
    for entry in $(awk -v lane="$1" '$1 == lane { print $2 ":" $3 }' "$PLAN"); do
        fuzz_one "${entry#*:}" "${entry%%:*}" || lane_failed=1
    done
    return "$lane_failed"
}

failed=0
pids=""
for lane in $(awk '{ print $1 }' "$PLAN" | sort -n -u); do
    run_lane "$lane" &
    pids="$pids $!"
done
for pid in $pids; do
    wait "$pid" || failed=1
done
exit "$failed"
