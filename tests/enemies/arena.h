#pragma once

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "enemies/enemy_base.h"
#include "engine/scene/pool.h"
#include "playtest/battle.h"
#include "support/game_test.h"

// A battle that never starts: no waves come, and the ship waits at (3, -6) with its guns silent.
class Arena : public GameTest {
protected:
    static constexpr int kWaveSize = 100;

    void SetUp() override { Enter(0); }

    void Enter(int map) {
        playtest::EnterBattle(*this, map);
        ASSERT_TRUE(Until([] { return battle()._panelStart->active(); }));
        battle()._panelStart->Hide();
        Wait(2);  // the ship flies in
        battle()._countE = kWaveSize;
        PlaceShip({3, -6});
    }

    static GameManager& battle() { return *GameManager::Instance; }
    static PlayerControl& ship() { return *PlayerControl::_instance; }
    static float damageTaken() { return PlayerControl::_hpMax - ship()._hp; }
    static void PlaceShip(engine::Vec2 point) { ship().object().SetPosition({point, 0}); }
    static EnemyBase& Spawn(engine::Name kind) { return MyPool::Create("enemy", kind).Get<EnemyBase>(); }
    engine::Object& pool() { return world().FindPool("enemy").object(); }

    // The copies of a pool item that are in play, oldest first.
    std::vector<engine::Object*> Out(engine::Name item) {
        std::vector<engine::Object*> copies;
        for (const auto& copy : pool().children())
            if (copy->name() == item && copy->active()) copies.push_back(copy.get());
        return copies;
    }

    engine::Object& Make(const std::string& object) {
        const std::string id = "test" + std::to_string(made_++);
        app().content().Add(id, "<data><template id='" + id + "'>" + object + "</template></data>");
        return engine::Instantiate({id});
    }

private:
    int made_ = 0;
};
