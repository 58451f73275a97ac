#!/usr/bin/env bash
# A damaged profile with its journals, whose move aside a kill cut short, and then what a kill alone does not leave:
# the earlier file set aside removed, so that the name taken lies past a gap in the numbers; the file kept under both
# names of its rename, as a power cut can leave it; a copy of it under the name taken, past which the file and the
# journals that had moved go on to the next name. The next start finishes the move, with the parts of the damaged file
# under one name, and starts; so does the one after it, and moves nothing. So too where a kill cuts short the start
# that finishes it, at each of its steps. Called with the paths of playtest and of held_calls.so.
source "$(dirname "$0")/../window/common.sh"
held_calls=$2
profile=$scratch/profile.db
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0

cases=("past a gap" "under both names" "beside a copy")
# The move takes the WAL, then its index, then the file itself: the kill comes as the Nth of those begins.
kill_at() {
    case $1 in
        "past a gap") echo 2 ;;
        *) echo 3 ;;
    esac
}
cut_further() {
    case $1 in
        "past a gap") rm "$profile.damaged" ;;
        "under both names") ln "$profile" "$profile.damaged" ;;
        "beside a copy") cp "$profile" "$profile.damaged" ;;
    esac
}
# Where the parts are to lie, and what the start that finishes the move names.
parts_at() {
    case $1 in
        "beside a copy") echo "profile.db.damaged profile.db.damaged2 profile.db.damaged2-shm profile.db.damaged2-wal" ;;
        *) echo "profile.db.$2 profile.db.$2-shm profile.db.$2-wal" ;;
    esac
}
told() {
    case $1 in
        "past a gap") echo "$profile.damaged2 (and profile.db.damaged2-shm)" ;;
        "under both names") echo "$profile.damaged" ;;
        "beside a copy") echo "$profile.damaged2 (and profile.db.damaged2-wal, profile.db.damaged2-shm)" ;;
    esac
}

# A start that is killed as the Nth rename or removal of a file begins, if it comes to that.
start_killed_at() {
    echo quit | KILL_AT=$1 LD_PRELOAD="$held_calls" "$game" --profile "$profile" script - >/dev/null 2>"$scratch/killed" ||
        (($? == 128 + 9)) || fail "a start killed at step $1 failed: $(<"$scratch/killed")"
}

for cut in "${cases[@]}"; do
    for finish_killed_at in none 1 2 3; do
        rm -rf "${scratch:?}"/*
        [[ $cut != "past a gap" ]] || printf 'an earlier list' >"$profile.damaged"
        printf 'a shopping list' >"$profile"
        printf 'its log' >"$profile-wal"
        printf 'its index' >"$profile-shm"
        start_killed_at "$(kill_at "$cut")"
        name=damaged
        [[ $cut != "past a gap" ]] || name=damaged2
        [[ -e $profile.$name-moving && -e $profile ]] ||
            fail "the move aside $cut was not cut short: $(ls -A "$scratch")"
        cut_further "$cut"
        [[ $cut != "beside a copy" ]] || name=damaged2  # where the parts go on to, past the copy
        [[ $finish_killed_at == none ]] || start_killed_at "$finish_killed_at"

        case_named="$cut, the start that finishes it killed at step $finish_killed_at,"
        printf 'set coin 5000\nquit\n' | "$game" --profile "$profile" script - >/dev/null 2>"$scratch/said" ||
            fail "the start after a move cut short $case_named failed: $(<"$scratch/said")"
        [[ $finish_killed_at != none ]] || grep -qF "It was moved to $(told "$cut"), and a new one begun." "$scratch/said" ||
            fail "after a move cut short $cut, the warning names not what was moved: $(<"$scratch/said")"
        for start in first second; do
            [[ $(<"$profile.$name") == "a shopping list" && $(<"$profile.$name-wal") == "its log" &&
                $(<"$profile.$name-shm") == "its index" ]] || fail "the parts lie apart after the $start start $case_named"
            [[ $cut != "beside a copy" || $(<"$profile.damaged") == "a shopping list" ]] ||
                fail "the copy is lost after the $start start $case_named"
            names=$(cd "$scratch" && LC_ALL=C ls -A | { grep -vx 'said\|killed\|profile.db' || true; } | xargs)
            [[ $names == "$(parts_at "$cut" "$name")" ]] ||
                fail "after the $start start $case_named, the folder holds: $names"
            [[ $start == second ]] && break
            printf 'expect pref coin 5000\nquit\n' | "$game" --profile "$profile" script - >/dev/null 2>"$scratch/said" ||
                fail "the second start after a move cut short $case_named failed: $(<"$scratch/said")"
            ! grep -F "damaged" "$scratch/said" || fail "the second start after a move cut short $case_named moved more"
        done
    done
done
echo "each move cut short was finished, and the profile served"
