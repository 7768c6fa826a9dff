#!/usr/bin/env bash
# The long shake by hand: several seeded random players at once, from a new, a middle and a late record, and the
# kill test, until the totals asked for are reached. Prints each worker's figures and the faults found.
#   scripts/shake.sh BUILD_FOLDER [WORKERS] [INPUTS] [KILLS] [FIRST_SEED]
# INPUTS and KILLS are totals over all workers (defaults 200000 and 200). The faults, each with the commands that
# led to it and a copy of the home, are kept in BUILD_FOLDER/shake-faults.
#   scripts/shake.sh window BUILD_FOLDER [KILLS] [SEED]
# kills the real program in its window (under a virtual display when there is none) while random clicks land on
# it, then checks that each restart loads the record with its ledgers whole.
set -euo pipefail
# A sanitizer build reports leaks at every exit; those of the system libraries are known and left out, as in CTest.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan.supp:print_suppressions=0}

# One window kill after another on a throwaway home; the driven game then loads what the kill left.
window_kills() {
    local build=$1 kills=$2 seed=$3 home faults=0
    home=$(mktemp -d)
    RANDOM=$seed
    for ((k = 1; k <= kills; ++k)); do
        "$build/gloptrix" --home "$home" --size 540x960 2>>"$home/errors.txt" &
        local game=$!
        sleep 2
        local window
        window=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1 || true)
        # New players pass the title with its Start button; then clicks fall anywhere for a random while.
        for ((c = 0; c < RANDOM % 40 + 5; ++c)); do
            [ -n "$window" ] && xdotool mousemove --window "$window" $((RANDOM % 540)) $((RANDOM % 960)) click 1 \
                2>/dev/null || true
            sleep 0.0$((RANDOM % 10))
        done
        kill -KILL "$game"
        wait "$game" 2>/dev/null || true
        local answers
        answers=$(printf 'wait 5\nbackground\nget Data/$uid/B\nget Error\ntext Button_Top_Gem/Text\n' |
            "$build/gloptrix-drive" --home "$home" 2>>"$home/errors.txt" || true)
        if ! python3 - "$answers" <<'CHECK'; then
import json, sys
lines = sys.argv[1].split("\n")
record = json.loads(lines[2][3:])
groups = ["T", "B", "I", "G", "J", "F", "O", "L", "E", "S", "A", "Q", "AD", "C", "CB"]
missing = [g for g in groups if g not in record]
jewels = sum(record["J"].get(f"g{i}", 0) for i in range(5)) - sum(record["J"].get(f"u{i}", 0) for i in range(9))
force = sum(record["F"].get(f"g{i}", 0) for i in range(5)) - sum(record["F"].get(f"u{i}", 0) for i in range(3))
shown = json.loads(lines[4][3:])
faults = []
if missing: faults.append(f"groups missing: {missing}")
if lines[3] != "ok null": faults.append(f"Error holds {lines[3]}")
if jewels < 0 or force < 0: faults.append(f"ledgers below zero: jewels {jewels}, force {force}")
if shown != f"{jewels:.0f}": faults.append(f"jewels shown {shown}, ledgers {jewels:.0f}")
if faults: print("\n".join(faults))
sys.exit(1 if faults else 0)
CHECK
            echo "window kill $k: the record after the kill is not sound (home kept in $home)"
            faults=$((faults + 1))
        fi
    done
    echo "window: $kills kills, $faults faults, seed $seed"
    [ "$faults" -eq 0 ] && rm -rf "$home"
    return "$faults"
}

if [ "${1:-}" = window ]; then
    build=$(cd "${2:?the build folder}" && pwd)
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x2400x24" "$0" "$@"
    fi
    window_kills "$build" "${3:-20}" "${4:-1}"
    exit $?
fi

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
