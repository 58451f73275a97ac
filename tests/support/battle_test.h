#pragma once

#include "battle/level_data.h"
#include "enemies/bosses/boss.h"
#include "enemies/enemy_base.h"
#include "playtest/battle.h"
#include "support/game_test.h"
#include "support/in_battle.h"

// A real battle scene, playing waves that the test supplies.
class BattleTest : public GameTest, protected InBattle {
protected:
    // Unarmed units that stand still on screen, out of the ship's line of fire.
    static EnemySlot Sitters(int count, float every = 0) {
        return {._count = count, ._timeDelay = every, ._hp = 100, ._pos = {3, 4, 0}, ._score = 50};
    }
    static EnemySlot Boss() { return {._id = 30, ._hp = 1e6f, ._pos = {0, 9.5f, 0}, ._speed = 4, ._score = 700}; }
    static Wave WaveOf(const EnemySlot& slot) { return {.listMiniWave = {{.listSlot = {slot}}}}; }

    // Returns in the frame in which play starts.
    void Begin(int map, std::vector<Wave> waves = {WaveOf(Sitters(1))}) {
        playtest::EnterBattle(*this, map);
        WaveManager::_instance->listWave = std::move(waves);
        ASSERT_TRUE(Until([] { return ship().acceptAttack; }, 10));
    }

    void AwaitListed(int count) {
        ASSERT_TRUE(Until([count] { return std::ssize(battle().ListEnemy) >= count; }, 10));
    }
    void Kill(int count = 1) {
        for (; count > 0; --count) {
            AwaitListed(1);
            battle().ListEnemy.at(0)->hit(1e6f);
        }
    }
    void AwaitBoss() {
        ASSERT_TRUE(Until([] { return Boss1Controll::_instance && Boss1Controll::_instance->_checkFire; }, 15));
    }
    void KillBoss() {
        AwaitBoss();
        Boss1Controll::_instance->Hit(1e7f);
    }
    void KillShip() { ship().Hit(ship()._hp); }

    // Plays on until the end screen has lit its last star, past the interstitial that it brings after map 0.
    void AwaitEndScreen() {
        ASSERT_TRUE(Until([] { return battle()._scoreEndGame->active(); }, 10));
        if (GameManager::_idMap > 0 && prefs().GetInt("RemoveAds") == 0) CloseAd();
        Wait(3);
    }
    void Win(int map, int silverBoxes = 0, int goldenBoxes = 0) {
        Begin(map);
        battle()._idBox.clear();
        battle()._countBoxSilver = silverBoxes;
        battle()._countBoxGolden = goldenBoxes;
        Kill();
        AwaitEndScreen();
    }
};
