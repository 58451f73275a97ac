#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "arsenal/bullets/bullet_player_base.h"
#include "battle/my_pool.h"
#include "support/game_test.h"
#include "support/in_battle.h"

// Watches what a pool of the player's shots gives out.
class FiringRange : public GameTest, protected InBattle {
protected:
    struct Bullet {
        std::string name;
        float damage;
        float speed;
        engine::Vec3 position;
    };

    // The bullets that are out, lightning aside. Taking them hands them back, so each is seen once.
    std::vector<Bullet> TakeShots(engine::Name pool) {
        std::vector<Bullet> shots;
        for (const auto& item : world().FindPool(pool).object().children()) {
            const auto* bullet = item->TryGet<BulletPlayerBase>();
            if (bullet == nullptr || !item->active() || item->name() == "Arc") continue;
            shots.push_back({item->name().str(), bullet->_damage, bullet->speed, item->position()});
            MyPool::DeActive(pool, *item);
        }
        return shots;
    }

    static int CountOut(engine::Name pool, engine::Name item) { return static_cast<int>(Out(item, pool).size()); }
};
