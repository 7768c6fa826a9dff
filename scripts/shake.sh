#!/usr/bin/env bash
# The long shake by hand: several seeded random players at once, from a new, a middle and a late record, and the
# kill test, until the totals asked for are reached. Prints each worker's figures and the faults found.
#   scripts/shake.sh BUILD_FOLDER [WORKERS] [INPUTS] [KILLS] [FIRST_SEED]
# INPUTS and KILLS are totals over all workers (defaults 200000 and 200). The faults, each with the commands that
# led to it and a copy of the home, are kept in BUILD_FOLDER/shake-faults.
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
workers=${2:-6}
inputs=${3:-200000}
kills=${4:-200}
first=${5:-1}
# Three random players per worker, one from each record.
per_player=$(((inputs + 3 * workers - 1) / (3 * workers)))
per_worker_kills=$(((kills + workers - 1) / workers))
logs=$(mktemp -d)
pids=()
echo "shake: $workers workers, seeds $first..$((first + workers - 1)), $per_player inputs a player, $per_worker_kills kills a worker"
cd "$build"
for ((w = 0; w < workers; ++w)); do
    GLOPTRIX_SHAKE_SEED=$((first + w)) GLOPTRIX_SHAKE_INPUTS=$per_player GLOPTRIX_SHAKE_KILLS=$per_worker_kills \
        ./shake_tests --gtest_filter='Shake.*' >"$logs/worker$w.txt" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
for ((w = 0; w < workers; ++w)); do
    echo "--- seed $((first + w))"
    grep -E '^shake:|Failure|^seed |\[  (PASSED|FAILED) ' "$logs/worker$w.txt" || true
done
awk '/^shake:/ { inputs += $2; kills += $4; restarts += $6; checks += $8; faults += $10 }
     END { printf "total: %d inputs, %d kills, %d restarts, %d checks, %d faults\n", inputs, kills, restarts, checks, faults }' \
    "$logs"/worker*.txt
rm -rf "$logs"
exit $status
