#!/usr/bin/env bash
# Two copies of the game started at once on a damaged profile, with one of them held up at the moment that matters:
# one plays, the other says that it is in use, the damaged bytes are kept, and the one that plays keeps its progress at
# the path. Called with the paths of playtest and of held_calls.so.
source "$(dirname "$0")/../window/common.sh"
held_calls=$2
profile=$scratch/profile.db
# The library is not built with the sanitizers, and comes before their runtime.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0

fail() {
    echo "FAILED ($case): $*"
    for copy in first second; do
        echo "== $copy:" && cat "$scratch/$copy.notes" "$scratch/$copy.said" 2>/dev/null
    done
    ls -la "$scratch"
    exit 1
}

noted() { [[ $(grep -sx "$2" "$scratch/$1.notes" | wc -l) -ge ${3:-1} ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

# start COPY HOLD_...=FILE: the copy plays the script that arrives at COPY.steps, and ends with it.
start() {
    mkfifo "$scratch/$1.steps"
    env "$2" CALL_NOTES="$scratch/$1.notes" LD_PRELOAD="$held_calls" \
        "$game" --profile "$profile" script "$scratch/$1.steps" 2>"$scratch/$1.said" &
    eval "$1=$!"
}

# finish COPY COINS: gives the copy its last step, if it plays, and its status.
finish() {
    ended "$3" || timeout 60 sh -c 'echo "set coin $1" >"$0"' "$scratch/$1.steps" "$2" || fail "$1 took no steps"
    wait "$3"
}

passed=0
for case in "the second checks it while the first moves it aside" \
    "the second opened it before the move, and locks it after"; do
    rm -rf "${scratch:?}"/*
    echo "a shopping list" >"$profile"

    start first HOLD_RENAME="$scratch/go.first"
    await "the first copy's move aside" noted first "rename held"
    if [[ $case == *checks* ]]; then
        start second HOLD_RENAME="$scratch/go.second"
        await "the second copy's check" eval 'noted second "rename held" || ended $second'
        touch "$scratch/go.first"
        await "the first copy's new profile" noted first "flock done" 2
    else
        start second HOLD_FLOCK="$scratch/go.second"
        await "the second copy's open" noted second "flock held"
        touch "$scratch/go.first"
        await "the first copy's new profile" noted first "flock done" 2
    fi
    touch "$scratch/go.second"
    await "the second copy's move aside, or its end" eval 'noted second "rename done" || ended $second'

    statuses=""
    finish first 4321 "$first" || statuses+="first "
    finish second 1234 "$second" || statuses+="second "
    [[ $statuses == "second " ]] || fail "the copies that stopped: ${statuses:-none}"
    grep -q "another running copy of the game holds it" "$scratch/second.said" || fail "the second copy gave no reason"
    [[ $(<"$profile.damaged") == "a shopping list" ]] || fail "the damaged bytes were not kept"
    leftovers=$(cd "$scratch" && ls -d profile.db?* | grep -vx 'profile.db.damaged' || true)
    [[ -z $leftovers ]] || fail "more was left beside the profile: $leftovers"
    [[ $(sqlite3 "$profile" "PRAGMA integrity_check; SELECT value FROM prefs WHERE key = 'coin'") == $'ok\n4321' ]] ||
        fail "the profile at the path is not the first copy's"
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
