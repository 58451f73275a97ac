#!/usr/bin/env bash
# A mark of a move aside (NAME-moving) that is for no move of this profile's, of each kind that a copy of the folder, a
# tool or a cleanup by hand may leave beside it: every start keeps the sound profile where it is, with its coins, and
# clears the mark away with a line that names it, keeping whatever it held. Called with the paths of playtest and of
# held_calls.so.
source "$(dirname "$0")/../window/common.sh"
held_calls=$2
profile=$scratch/profile.db
mark=$profile.damaged-moving
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0

sound_profile() { sqlite3 "$1" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('coin', 4321)"; }

# The mark that the game itself makes for a damaged file, left by a start that a kill ended as its move began.
mark_of_a_damaged_file() {
    printf 'a shopping list' >"$profile"
    echo quit | KILL_AT=1 LD_PRELOAD="$held_calls" "$game" --profile "$profile" script - >/dev/null 2>&1 || true
    [[ -e $mark && $(<"$profile") == "a shopping list" ]] || fail "the move aside was not cut short"
}

# Each kind: how it is made, beside the sound profile, and what the folder holds after a start, besides the profile.
kinds=("an empty file" "a file with something in it" "an empty folder" "a folder with something in it"
    "a link to nowhere" "a link to the profile" "a link to a folder" "a second name of the profile"
    "the game's mark of a file that the profile has replaced" "the game's mark of a file that the profile was copied over")
make_the_kind() {
    case $1 in
        "an empty file") : >"$mark" ;;
        "a file with something in it") printf 'notes' >"$mark" ;;
        "an empty folder") mkdir "$mark" ;;
        "a folder with something in it") mkdir "$mark" && printf 'notes' >"$mark/notes" ;;
        "a link to nowhere") ln -s "$scratch/usb/profile.db" "$mark" ;;
        "a link to the profile") ln -s "$profile" "$mark" ;;
        "a link to a folder") mkdir "$scratch/saves" && printf 'notes' >"$scratch/saves/notes" &&
            ln -s "$scratch/saves" "$mark" ;;
        "a second name of the profile") ln "$profile" "$mark" ;;
        "the game's mark of a file that the profile has replaced")
            mark_of_a_damaged_file
            sound_profile "$scratch/backup.db"
            mv "$scratch/backup.db" "$profile"
            ;;
        "the game's mark of a file that the profile was copied over")
            mark_of_a_damaged_file  # the same file, and so the same inode, with the profile's bytes
            sound_profile "$scratch/backup.db"
            cat "$scratch/backup.db" >"$profile"
            rm "$scratch/backup.db"
            ;;
    esac
}
# What else the folder holds after a start: the names beside the profile, and a file with its bytes.
what_is_kept() {
    case $1 in
        "a file with something in it") echo "profile.db.damaged-moving.stray profile.db.damaged-moving.stray=notes" ;;
        "a folder with something in it") echo "profile.db.damaged-moving.stray profile.db.damaged-moving.stray/notes=notes" ;;
        "a link to a folder") echo "saves saves/notes=notes" ;;
    esac
}

for kind in "${kinds[@]}"; do
    rm -rf "${scratch:?}"/*
    [[ $kind == "the game's"* ]] || sound_profile "$profile"
    make_the_kind "$kind"
    read -r beside kept < <(what_is_kept "$kind") || true
    for start in first second; do
        printf 'expect pref coin 4321\nquit\n' | "$game" --profile "$profile" script - >/dev/null 2>"$scratch/said" ||
            fail "the $start start beside $kind failed: $(<"$scratch/said")"
        names=$(cd "$scratch" && LC_ALL=C ls -A | { grep -vx 'said\|profile.db' || true; } | xargs)
        [[ -f $profile && $names == "${beside:-}" ]] ||
            fail "after the $start start beside $kind, the folder holds: $(ls -A "$scratch")"
        [[ -z ${kept:-} || $(<"$scratch/${kept%=*}") == "${kept#*=}" ]] || fail "what was in $kind is lost"
        if [[ $start == first ]]; then
            grep -qF "$mark" "$scratch/said" || fail "the first start said nothing of $kind: $(<"$scratch/said")"
        elif grep -F "moving" "$scratch/said"; then
            fail "the second start beside $kind found more to clear away"
        fi
    done
done
echo "no stray mark moved the profile"
