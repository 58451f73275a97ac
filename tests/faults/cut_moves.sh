#!/usr/bin/env bash
# A damaged profile with its journals, whose move aside a kill cut short, and then what a kill alone does not leave:
# the earlier file set aside removed, so that the name taken lies past a gap in the numbers; the file kept under both
# names of its rename, as a power cut can leave it; a copy of it under the name taken. The next start finishes the
# move, with the parts of the damaged file under one name, and starts; so does the one after it, and moves nothing.
# Called with the paths of playtest and of held_calls.so.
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
        "beside a copy") echo "profile.db.damaged profile.db.damaged-shm profile.db.damaged-wal profile.db.damaged2" ;;
        *) echo "profile.db.$2 profile.db.$2-shm profile.db.$2-wal" ;;
    esac
}
told() {
    case $1 in
        "past a gap") echo "$profile.damaged2 (and profile.db.damaged2-shm)" ;;
        "under both names") echo "$profile.damaged" ;;
        "beside a copy") echo "$profile.damaged2" ;;
    esac
}

for cut in "${cases[@]}"; do
    rm -rf "${scratch:?}"/*
    [[ $cut != "past a gap" ]] || printf 'an earlier list' >"$profile.damaged"
    printf 'a shopping list' >"$profile"
    printf 'its log' >"$profile-wal"
    printf 'its index' >"$profile-shm"
    echo quit | KILL_AT=$(kill_at "$cut") LD_PRELOAD="$held_calls" "$game" --profile "$profile" script - >/dev/null \
        2>"$scratch/killed" || true
    name=damaged
    [[ $cut != "past a gap" ]] || name=damaged2
    [[ -e $profile.$name-moving && -e $profile ]] || fail "the move aside $cut was not cut short: $(ls -A "$scratch")"
    cut_further "$cut"

    printf 'set coin 5000\nquit\n' | "$game" --profile "$profile" script - >/dev/null 2>"$scratch/said" ||
        fail "the start after a move cut short $cut failed: $(<"$scratch/said")"
    grep -qF "It was moved to $(told "$cut"), and a new one begun." "$scratch/said" ||
        fail "after a move cut short $cut, the warning names not what was moved: $(<"$scratch/said")"
    for start in first second; do
        [[ $(<"$profile.$name") == "a shopping list" && $(<"$profile.$name-wal") == "its log" &&
            $(<"$profile.$name-shm") == "its index" ]] || fail "the parts lie apart after the $start start $cut"
        [[ $cut != "beside a copy" || $(<"$profile.damaged2") == "a shopping list" ]] ||
            fail "the damaged file is lost after the $start start $cut"
        names=$(cd "$scratch" && LC_ALL=C ls -A | { grep -vx 'said\|killed\|profile.db' || true; } | xargs)
        [[ $names == "$(parts_at "$cut" "$name")" ]] || fail "after the $start start $cut, the folder holds: $names"
        [[ $start == second ]] && break
        printf 'expect pref coin 5000\nquit\n' | "$game" --profile "$profile" script - >/dev/null 2>"$scratch/said" ||
            fail "the second start after a move cut short $cut failed: $(<"$scratch/said")"
        ! grep -F "damaged" "$scratch/said" || fail "the second start after a move cut short $cut moved more"
    done
done
echo "each move cut short was finished, and the profile served"
