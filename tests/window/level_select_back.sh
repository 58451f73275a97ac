#!/usr/bin/env bash
# Goes back from the level select after map 1, closes the ad that comes up by a click on its close, and reaches the hub.
source "$(dirname "$0")/common.sh"

ad_is_up() { grep -q "HandleInterstitialOpened event received" "$scratch/log"; }
go_back_until_ad() { ad_is_up || { click 48 48 && false; }; }
back_in_hub() { (($(grep -cx "Loaded the scene Menu" "$scratch/log") == 2)); }
close_until_hub() { back_in_hub || { click 656 64 && false; }; }

now="'$(date -u +%FT%T)'"
new_profile "TimeOutGame=$now" "TimeRemind7=$now" "Day=$(date -u +%-d)" CheckBonus=1 Check7DaysReward=1 IdMap=1
start_and_reach_hub
await "the level select" click_through_to SelectMap 360 1034
await "the ad" go_back_until_ad

# Clicks anywhere but on its close do nothing, and the hub waits for it.
click 360 640
sleep 2
! back_in_hub || fail "the hub came while the ad was up"
await "the hub" close_until_hub
grep -q "HandleInterstitialClosed event received" "$scratch/log" || fail "the ad was never closed"
stop_game TERM
