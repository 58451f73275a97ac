#!/usr/bin/env bash
# What stands in the way of a start is told in one line, and never costs the player a file.
source "$(dirname "$0")/common.sh"

# refuses WORDS COMMAND...
refuses() {
    local said
    said=$("${@:2}" 2>&1) && fail "it started: ${*:2}"
    [[ $said == *"$1"* && $said != *$'\n'* ]] || fail "expected one line with '$1', got: $said"
}

refuses "--colour" "$game" --colour
refuses "cannot open a display" "$game"
cp "$game" "$scratch/alone"
refuses "is missing" "$scratch/alone"

# A font that is no font is found before a window opens.
mkdir -p "$scratch/junk_font/assets/fonts"
cp "$game" "$scratch/junk_font/"
ln -s "$(readlink -f "$(dirname "$game")/data")" "$scratch/junk_font/data"
for folder in pictures sounds music; do ln -s "$(dirname "$game")/assets/$folder" "$scratch/junk_font/assets/"; done
echo "a shopping list" >"$scratch/junk_font/assets/fonts/Mplus2-Bold.otf"
refuses "Mplus2-Bold.otf is damaged" "$scratch/junk_font/$(basename "$game")"

start_display
refuses "cannot open the profile" "$game" --profile "$scratch"

# A full disk: one line that says so, and nothing left on it. Where no disk can be mounted, the unit tests stand in.
mkdir "$scratch/full"
if mount -t tmpfs -o size=64k voidlark "$scratch/full" 2>/dev/null; then
    trap 'umount -l "$scratch/full"; kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
    cat /dev/zero >"$scratch/full/filler" 2>/dev/null || true
    refuses "the disk is full" "$game" --profile "$scratch/full/profile.db"
    [[ $(ls "$scratch/full") == filler ]] || fail "the full disk was left $(ls "$scratch/full")"
fi

mkdir "$(dirname "$profile")"
echo "a shopping list" >"$profile"
SDL_AUDIODRIVER=none start_game
grep -q "is damaged" "$scratch/log" || fail "the damaged profile went unmentioned"
[[ $(<"$profile.damaged") == "a shopping list" ]] || fail "the damaged profile was not kept"
refuses "another running copy" "$game"
stop_game HUP
