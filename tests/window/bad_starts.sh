#!/usr/bin/env bash
# What stands in the way of a start is told in one line, in a box where there is a display, and never costs the player
# a file.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/refusal_box.sh"

# refuses WORDS COMMAND...
refuses() {
    local said
    said=$("${@:2}" 2>&1) && fail "it started: ${*:2}"
    [[ $said == *"$1"* && $said != *$'\n'* ]] || fail "expected one line with '$1', got: $said"
}

refuses "--colour" "$game" --colour
refuses "Cannot open a display" "$game"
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
refuses_in_a_box "is a folder, not a file" "$game" --profile "$scratch"

# A name longer than a line is broken within it, so that the box fits on the screen; a path between its folders where
# it can be.
refuses_in_a_box "its name is too long" "$game" --profile "$scratch/$(printf 'n%.0s' {1..256})"
deep=$scratch/$(printf 'f%.0s' {1..50})/$(printf 'g%.0s' {1..50})
mkdir -p "$deep"
refuses_in_a_box "is a folder, not a file" "$game" --profile "$deep"

# Where the launcher leaves SIGCHLD ignored, the box's end is heard all the same.
refuses_in_a_box "is a folder, not a file" env --ignore-signal=CHLD "$game" --profile "$scratch"

mkdir "$scratch/signalled"
box_ends_at TERM "$game" --profile "$scratch/signalled"
box_ends_at INT "$game" --profile "$scratch/signalled"

# A damaged file of the data is named with its line, before the first picture, and the game waits for nothing.
mkdir -p "$scratch/damaged/assets"
cp "$game" "$scratch/damaged/"
cp -r "$(readlink -f "$(dirname "$game")/data")" "$scratch/damaged/data"
for folder in fonts pictures sounds music; do ln -s "$(dirname "$game")/assets/$folder" "$scratch/damaged/assets/"; done
for file in scenes/menu.xml scenes/level_select.xml text/Language.xml; do
    whole=$(<"$scratch/damaged/data/$file")
    printf '%s' "${whole:0:${#whole}/2}" >"$scratch/damaged/data/$file"
    refuses_in_a_box "data/$file:" env -u VOIDLARK_VERBOSE SDL_AUDIODRIVER=dummy "$scratch/damaged/$(basename "$game")" \
        --profile "$scratch/damaged/profile.db"
    printf '%s\n' "$whole" >"$scratch/damaged/data/$file"
done

# A full disk: one line that says so, and nothing left on it. Where no disk can be mounted, the unit tests stand in.
mkdir "$scratch/full"
if mount -t tmpfs -o size=64k voidlark "$scratch/full" 2>/dev/null; then
    trap 'umount -l "$scratch/full"; kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
    cat /dev/zero >"$scratch/full/filler" 2>/dev/null || true
    refuses_in_a_box "the disk is full" "$game" --profile "$scratch/full/profile.db"
    [[ $(ls "$scratch/full") == filler ]] || fail "the full disk was left $(ls "$scratch/full")"
fi

mkdir "$(dirname "$profile")"
echo "a shopping list" >"$profile"
SDL_AUDIODRIVER=none start_game
grep -q "is damaged" "$scratch/log" || fail "the damaged profile went unmentioned"
[[ $(<"$profile.damaged") == "a shopping list" ]] || fail "the damaged profile was not kept"
refuses_in_a_box "another running copy" "$game"
stop_game HUP
