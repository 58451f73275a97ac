/*
 * Sorts objects by tag and passes damage to the component that belongs to the tag. Single hits go
 * straight to DamageTarget, while BurnTarget first lets only enemies through and cuts the damage
 * down.
 */
#include "arsenal/targets.h"

#include "battle/game_manager.h"
#include "enemies/bosses/boss.h"
#include "enemies/enemy_base.h"
#include "enemies/meteors/meteor.h"

using namespace engine;

namespace {

const Name kEnemyTag = "enemy";
const Name kBossTag = "boss";
const Name kStoneTag = "Stone";
constexpr float kBeamFramesPerFullDamage = 15;

}  // namespace

TargetKind KindOfTarget(const Object& object) {
    if (object.tag == kEnemyTag) return TargetKind::enemy;
    if (object.tag == kBossTag) return TargetKind::boss;
    if (object.tag == kStoneTag) return TargetKind::stone;
    return TargetKind::none;
}

// True means that the tag named a target, even if the component was not there and nothing was
// hurt.
bool DamageTarget(Object& object, float damage) {
    switch (KindOfTarget(object)) {
        case TargetKind::enemy:
            if (auto* enemy = object.TryGet<EnemyBase>()) enemy->hit(damage);
            return true;
        case TargetKind::boss:
            if (auto* boss = object.TryGet<Boss1Controll>()) boss->Hit(damage);
            return true;
        case TargetKind::stone:
            if (auto* stone = object.TryGet<StoneControl>()) stone->Hit(Truncate(damage));
            return true;
        case TargetKind::none: break;
    }
    return false;
}

void BurnTarget(Object& object, float damage) {
    // The share is per call, whatever the frame's length: damage 30 burns 30 / 15 = 2 each time.
    // While time stands still nothing burns.
    if (KindOfTarget(object) == TargetKind::enemy && Time::delta() > 0)
        DamageTarget(object, damage / kBeamFramesPerFullDamage);
}

std::span<Ref<EnemyBase>> ListedEnemies() {
    if (!GameManager::Instance) return {};
    // The span looks into the manager's own list, so do not hold it while enemies are added or
    // removed.
    return GameManager::Instance->ListEnemy;
}

Object* FirstListedEnemy() {
    const auto enemies = ListedEnemies();
    return enemies.empty() ? nullptr : &enemies.front()->object();
}
