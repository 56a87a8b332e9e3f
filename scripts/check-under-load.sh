#!/bin/sh
# Runs the Linux suites (build, then ctest) several times in a row with four CPU-bound processes
# beside them for the whole run (stress-ng --cpu 4: twice the cores of the 2-core development
# machine), the load the tests must hold under. Prints each run's time and result; stops at the
# first failure with its log. Not part of scripts/check.sh: it takes several times as long.
# Usage: scripts/check-under-load.sh [RUNS, default 3] [PRESET... default release asan]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
runs=${1:-3}
[ $# -eq 0 ] || shift
presets=${*:-release asan}
cd "$root"
scripts/install-deps.sh load
mkdir -p build

stress-ng --cpu 4 --quiet &
stress=$!
trap 'kill $stress 2>/dev/null || true' EXIT
echo "stress-ng --cpu 4 running (process $stress)"
for preset in $presets; do
    run=1
    while [ "$run" -le "$runs" ]; do
        log=build/under-load-$preset-$run.log
        start=$(date +%s)
        if (scripts/build.sh "$preset" && ctest --preset "$preset") >"$log" 2>&1; then
            result=passed
        else
            result=FAILED
        fi
        summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no ctest summary")
        echo "$preset run $run: $result in $(($(date +%s) - start)) s ($summary;" \
            "load average $(cut -d' ' -f1-3 /proc/loadavg); log: $log)"
        [ "$result" = passed ] || fail_showing "$log" "$preset run $run failed"
        run=$((run + 1))
    done
done
