#!/usr/bin/env bash
# The long shake by hand: several seeded random players at once, from a new, a middle and a late record, and the
# kill test, until the totals asked for are reached. Prints each worker's figures and the faults found.
#   scripts/shake.sh BUILD_FOLDER [WORKERS] [INPUTS] [KILLS] [FIRST_SEED]
# INPUTS and KILLS are totals over all workers (defaults 200000 and 200). The faults, each with the commands that
# led to it and a copy of the home, are kept in BUILD_FOLDER/shake-faults.
#   scripts/shake.sh window BUILD_FOLDER [KILLS] [SEED]
# kills the real program in its window (under a virtual display when there is none) while random clicks land on
# it, from a new, a middle and a late record in turn, then checks that each restart loads the record with its
# ledgers whole.
set -euo pipefail
# A sanitizer build reports leaks at every exit; those of the system libraries are known and left out, as in CTest.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan.supp:print_suppressions=0}

# The records that the window kills start from, as the shake tests' own: a new player, one some days in (ten rows at a
# few levels and money to spend) and one far in (every row entered and full, artifacts, skills and plenty of all).
middle_record() {
    echo T/r 18 T/l 15 L/n 10 O/o 10 E/t 10 G/g0 1000000000000 J/g0 20000 F/g0 5000
    for ((g = 0; g < 10; ++g)); do
        echo "L/l$g $((g < 9 ? 2 + g % 4 : 0)) L/o$g $((g < 9 ? g % 3 : 0)) O/a$g false O/m$g 1 O/g$g 0"
    done
}

late_record() {
    echo T/r 18 T/l 50 L/n 28 O/o 28 O/n 3 E/t 60 B/l2 5 A/n 2 A/1 305 A/2 407 S/0 8 S/1 6 G/g0 1e30 J/g0 1000000 \
        F/g0 1000000
    for ((g = 0; g < 28; ++g)); do
        local active=false
        ((g % 4 != 0)) || active=true
        echo "L/l$g $((3 + g % 5)) L/o$g $((g == 26 ? 10001 : g < 27 ? 2 : 1)) O/a$g $active O/m$g 2 O/g$g 1"
    done
}

# A home for the record: a new player's as it is, another passes the title once and is given the record.
make_home() {
    local build=$1 record=$2 home
    home=$(mktemp -d)
    if [ "$record" != new ]; then
        {
            printf 'wait 4\ntap Button_Start\nwait 1\n'
            "${record}_record" | xargs -n 2 printf 'set Data/$uid/B/%s %s\n'
            echo kill
        } | "$build/gloptrix-drive" --home "$home" >/dev/null 2>>"$home/errors.txt" || true
    fi
    echo "$home"
}

# Checks the record that a kill left against the one the last check of the same home saw: every group there, nothing
# under Error, no ledger below zero or gone back, and the jewels on the top bar those of the ledgers. Says "bought"
# when something was paid for and saved since, and the tutorial step.
check_record() {
    python3 - "$1" "$2" <<'CHECK'
import json, os, re, sys
answers, last_file = sys.argv[1].split("\n"), sys.argv[2]
record = json.loads(answers[2][3:])
before = json.load(open(last_file)) if os.path.exists(last_file) else None
groups = ["T", "B", "I", "G", "J", "F", "O", "L", "E", "S", "A", "Q", "AD", "C", "CB"]
def ledger(rec, group, kind):
    return {k: v for k, v in rec.get(group, {}).items() if re.fullmatch(kind + r"\d+", k)}
def total(rec, group, kind):
    return sum(ledger(rec, group, kind).values())
faults = []
missing = [g for g in groups if g not in record]
if missing: faults.append(f"groups missing: {missing}")
if answers[3] != "ok null": faults.append(f"Error holds {answers[3]}")
jewels, force = (total(record, g, "g") - total(record, g, "u") for g in "JF")
if jewels < 0 or force < 0: faults.append(f"ledgers below zero: jewels {jewels}, force {force}")
shown = json.loads(answers[4][3:])
if shown != f"{jewels:.0f}": faults.append(f"jewels shown {shown}, ledgers {jewels:.0f}")
bought = False
if before:
    for group in "GJF":
        for kind in "gu":
            was, now = ledger(before, group, kind), ledger(record, group, kind)
            gone_back = [k for k, v in was.items() if now.get(k, 0) < v]
            if gone_back: faults.append(f"{group} ledgers gone back: {gone_back}")
        bought = bought or ledger(before, group, "u") != ledger(record, group, "u")
json.dump(record, open(last_file, "w"))
print(("bought " if bought else "") + f"step {record.get('T', {}).get('r', 0)}")
if faults: print("\n".join(faults))
sys.exit(1 if faults else 0)
CHECK
}

# One window kill after another, from each record in turn on a throwaway home of its own, while random clicks land
# on the game; the driven game then loads what the kill left. A game that the clicks ended themselves (a quit popup
# answered, say) is counted and the run goes on.
window_kills() {
    local build=$1 kills=$2 seed=$3 faults=0 ended=0 bought=0 records=(new middle late) homes=() steps=()
    RANDOM=$seed
    for record in "${records[@]}"; do
        homes+=("$(make_home "$build" "$record")")
    done
    for ((k = 1; k <= kills; ++k)); do
        local which=$(((k - 1) % 3))
        local home=${homes[$which]}
        "$build/gloptrix" --home "$home" --size 540x960 2>>"$home/errors.txt" &
        local game=$!
        sleep 2
        local window
        window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1 || true)
        # New players pass the title with its Start button; then clicks fall anywhere for a random while.
        for ((c = 0; c < RANDOM % 60 + 10; ++c)); do
            [ -n "$window" ] && xdotool mousemove --window "$window" $((RANDOM % 540)) $((RANDOM % 960)) click 1 \
                2>/dev/null || true
            sleep 0.0$((RANDOM % 10))
        done
        kill -KILL "$game" 2>/dev/null || ended=$((ended + 1))
        wait "$game" 2>/dev/null || true
        local answers verdict
        answers=$(printf 'wait 5\nbackground\nget Data/$uid/B\nget Error\ntext Button_Top_Gem/Text\n' |
            "$build/gloptrix-drive" --home "$home" 2>>"$home/errors.txt" || true)
        if verdict=$(check_record "$answers" "$home/last-record.json" 2>&1); then
            [[ $verdict != bought* ]] || bought=$((bought + 1))
        else
            echo "window kill $k from the ${records[$which]} record: the record after the kill is not sound" \
                "(home kept in $home)"
            echo "$verdict"
            faults=$((faults + 1))
        fi
        local said=${verdict%%$'\n'*}
        steps[$which]=${said##*step }
    done
    echo "window: $kills kills, $ended games ended by themselves, $bought kills after a saved purchase," \
        "the new home at tutorial step ${steps[0]:-0}, $faults faults, seed $seed"
    if [ "$faults" -eq 0 ]; then
        rm -rf "${homes[@]}"
    fi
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
