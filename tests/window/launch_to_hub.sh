#!/usr/bin/env bash
# Clicks from launch to the hub in a letterboxed window, sees a picture, and finds the wallet saved after SIGTERM.
source "$(dirname "$0")/common.sh"

colours_on_screen() { od -An -v -tx4 -w4 "$scratch/Xvfb_screen0" | sort -u | wc -l; }
is_drawn() { (($(colours_on_screen) > 5000)); }

new_profile
start_and_reach_hub
await "a drawn picture" is_drawn
stop_game TERM

[[ $(sqlite3 "$profile" "SELECT typeof(value) FROM prefs WHERE key = 'coin'") == integer ]] || fail "no wallet saved"
