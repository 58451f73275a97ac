#!/usr/bin/env bash
# Clicks through to the first battle, drags to the right, and sees the ship's hull arrive at that edge of the screen.
source "$(dirname "$0")/common.sh"

start_first_map() { reached World1 || { click 320 538 && sleep 0.4 && click 360 970 && false; }; }

# The light pixels around canvas (690, 910). The frame buffer is the last 600 rows of 2400 bytes of its file.
hull_at_the_edge() {
    tail -c $((600 * 2400)) "$scratch/Xvfb_screen0" | od -An -v -tu1 -w2400 | awk '
        NR > 345 && NR < 385 { for (x = 415; x < 444; ++x) light += $(4 * x + 2) > 120 && $(4 * x + 3) > 100 }
        END { exit light < 100 }'
}

# Nothing follows the mouse during the countdown, so this is tried until it works.
drag_to_the_edge() {
    xdotool mouseup 1
    point_at 200 700
    xdotool mousedown 1 sleep 0.3
    point_at 700 700
    sleep 0.3
    hull_at_the_edge
}

now="'$(date -u +%FT%T)'"
new_profile "TimeOutGame=$now" "TimeRemind7=$now" "Day=$(date -u +%-d)" CheckBonus=1 Check7DaysReward=1 Stamina=5
start_and_reach_hub
await "the level select" click_through_to SelectMap 360 1034
await "the battle" start_first_map

sleep 1
! hull_at_the_edge || fail "the edge is bright before the ship has come"
await "the ship at the edge" drag_to_the_edge
stop_game TERM
