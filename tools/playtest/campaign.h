#pragma once

#include <functional>
#include <string>
#include <vector>

#include "playtest/battle.h"

namespace playtest {

struct CampaignBattle {
    std::string Json() const;

    BattleReport report;
    int attempt = 0;                   // at this map; 0 when a won map is replayed for its coins
    int coins = 0;                     // left after the upgrades
    std::vector<std::string> loadout;  // its preferences, as KEY=VALUE
};

// Plays every map by real taps, as a player would who keeps the first ship, takes no packs, videos or gifts, spends
// the winnings on upgrades, waits for stamina, and after a loss replays the map before. A Failure if a map stays unwon.
void PlayCampaign(Session& session, const std::function<void(const CampaignBattle&)>& afterBattle);

}  // namespace playtest
