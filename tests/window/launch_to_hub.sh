#!/usr/bin/env bash
# Clicks from launch to the hub in a letterboxed window, sees a picture, and finds the wallet saved after SIGTERM.
source "$(dirname "$0")/common.sh"

# The window is 600 by 512, so the canvas is drawn at 0.4 with 156 pixels of black on either side.
click() {
    xdotool mousemove --window "$window" $((156 + $1 * 2 / 5)) $(($2 * 2 / 5)) click 1
}
click_through_to() { reached "$1" || { click "$2" "$3" && false; }; }
colours_on_screen() { od -An -v -tx4 -w4 "$scratch/Xvfb_screen0" | sort -u | wc -l; }
is_drawn() { (($(colours_on_screen) > 5000)); }

mkdir "$(dirname "$profile")"
sqlite3 "$profile" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"

start_display
start_game
window=$(xdotool search --sync --name '^Voidlark$')
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 600 512

await "the title" click_through_to TapToStart 490 1094
await "the hub" click_through_to Menu 360 800  # where the no-network notice has its button, too
await "a drawn picture" is_drawn
stop_game TERM

[[ $(sqlite3 "$profile" "SELECT typeof(value) FROM prefs WHERE key = 'coin'") == integer ]] || fail "no wallet saved"
