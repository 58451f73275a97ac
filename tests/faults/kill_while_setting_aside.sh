#!/usr/bin/env bash
# A damaged profile with its journals, set aside by a copy of the game that a kill ends at each step of the move: the
# next start brings all of its parts together under one name, with their bytes, and names each part that it moved.
# Called with the paths of playtest and of held_calls.so.
source "$(dirname "$0")/../window/common.sh"
held_calls=$2
profile=$scratch/profile.db
# The library is not built with the sanitizers, and comes before their runtime.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0

# The move takes the WAL, then its index, then the file itself, and then removes its mark: a kill as each begins.
moved_by_the_next_start=("profile.db.damaged (and profile.db.damaged-wal, profile.db.damaged-shm)"
    "profile.db.damaged (and profile.db.damaged-shm)" "profile.db.damaged," "profile.db.damaged,")
for kill_at in 1 2 3 4; do
    rm -rf "${scratch:?}"/*
    printf 'a shopping list' >"$profile"
    printf 'its log' >"$profile-wal"
    printf 'its index' >"$profile-shm"
    status=0
    echo quit | KILL_AT=$kill_at LD_PRELOAD="$held_calls" "$game" --profile "$profile" script - >/dev/null \
        2>"$scratch/killed" || status=$?
    ((status == 128 + 9)) || fail "the copy killed at step $kill_at ended with $status: $(<"$scratch/killed")"

    echo quit | "$game" --profile "$profile" script - >/dev/null 2>"$scratch/said" ||
        fail "the next start after a kill at step $kill_at failed: $(<"$scratch/said")"
    [[ $(<"$profile.damaged") == "a shopping list" && $(<"$profile.damaged-wal") == "its log" &&
        $(<"$profile.damaged-shm") == "its index" ]] || fail "the parts lie apart after a kill at step $kill_at"
    leftovers=$(cd "$scratch" && ls -d profile.db?* | grep -vx 'profile.db.damaged\(-wal\|-shm\)\?' || true)
    [[ -z $leftovers ]] || fail "more lies beside the profile after a kill at step $kill_at: $leftovers"
    grep -qF "It was moved to $scratch/${moved_by_the_next_start[kill_at - 1]}" "$scratch/said" ||
        fail "after a kill at step $kill_at, the warning names not what was moved: $(<"$scratch/said")"
done
echo "every kill left the parts together"
