/*
 * Chooses the maps and the loadout for the battle benchmarks and flies the battles, with the
 * caller's two calls around each frame.
 */
#include "heavy_battle.h"

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "playtest/autopilot.h"

// EveryMap finds a cost's map by its index in this list, so the order must be the same on every
// call.
std::vector<int> AllMaps() {
    constexpr int kBonusMaps = 18;
    std::vector<int> maps;
    for (int map = 0; map <= GameManager::kLastMap; ++map) maps.push_back(map);
    for (int bonus = 0; bonus < kBonusMaps; ++bonus) maps.push_back(GameManager::kFirstBonusMap + bonus);
    return maps;
}

playtest::Options HeavyLoadout(bool escortsUpgraded) {
    // Levels count from 0, so the highest is kLevels - 1.
    return {.settings = {"IdPlayer=2", "IdMinigunLeft=2", "IdMinigunRight=2", "IdSidekick=1", "CountStar=15",
                         engine::Format("AttackMinigun2={}", escortsUpgraded ? MinigunBase::kLevels - 1 : 0),
                         engine::Format("AttackSidekick1={}", escortsUpgraded ? SlotMinigunBase::kLevels - 1 : 0)}};
}

void FlyInSuperMode(playtest::Session& session, const std::function<void()>& before,
                    const std::function<void()>& after) {
    // At 20 ms a frame, 9000 frames make 180 seconds.
    constexpr int kMostFrames = 9000;
    PlayerControl& ship = *PlayerControl::_instance;
    ship._isShiel = true;
    ship._timeUltimate = kMostFrames;
    ship.CountItemBullet = kMaxPower;

    playtest::EngageAutopilot(session, true);
    // Wraps the hook that the autopilot has just set, so it must be engaged first. The pilot runs
    // ahead of before(), which keeps its work out of the caller's timing.
    session.beforeFrame = [&, pilot = session.beforeFrame] {
        pilot();
        if (ship.acceptAttack && !ship.isSuper) ship.ItemSuper();
        before();
    };
    for (int frame = 0; frame < kMostFrames && !GameManager::Instance->decided(); ++frame) {
        session.Step();
        after();
    }
    playtest::EngageAutopilot(session, false);
    session.Release();
}
