#pragma once

#include "battle/my_pool.h"
#include "support/battle_test.h"

// A battle that never starts: no waves come, and the ship waits at (3, -6) with its guns silent.
class Arena : public BattleTest {
protected:
    static constexpr int kWaveSize = 100;

    void SetUp() override { Enter(0); }

    void Enter(int map) {
        playtest::EnterBattle(*this, map);
        HoldAtTheStart(*this);
        battle()._countE = kWaveSize;
        PlaceShip({3, -6});
    }

    // Lets the one wave of the battle come after all.
    static void SendWave(const EnemySlot& slot) {
        WaveManager::_instance->listWave = {WaveOf(slot)};
        battle()._countE = 0;
        battle().DoStart();
    }

    static float damageTaken() { return PlayerControl::_hpMax - ship()._hp; }
    static void PlaceShip(engine::Vec2 point) { ship().object().SetPosition({point, 0}); }
    static EnemyBase& Spawn(engine::Name kind) { return MyPool::Create("enemy", kind).Get<EnemyBase>(); }
    engine::Object& pool() { return world().FindPool("enemy").object(); }

    engine::Object& Make(const std::string& object) {
        const std::string id = "test" + std::to_string(made_++);
        app().content().Add(id, "<data><template id='" + id + "'>" + object + "</template></data>");
        return engine::Instantiate({id});
    }

private:
    int made_ = 0;
};
