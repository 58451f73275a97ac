/*
 * Gives wing guns and sidekicks their shared ways to draw bullets from one named pool, fire them
 * singly or in bursts, and call them all back.
 */
#include "arsenal/escorts/escort.h"

#include "arsenal/bullets/bullet_player_base.h"
#include "arsenal/gunnery.h"
#include "battle/my_pool.h"
#include "engine/engine.h"

using namespace engine;

void Escort::Bind(Binder& bind) {
    bind.Required("_anim", _anim);
    bind.Required("_namePool", _namePool);
}

void Escort::RecallShots() const { MyPool::DeActiveAll(_namePool); }

BulletPlayerBase& Escort::TakeBullet(Name bullet) const {
    return MyPool::Create(_namePool, bullet).Get<BulletPlayerBase>();
}

BulletPlayerBase& Escort::Shoot(Name bullet, Object& muzzle, float damage) const {
    return FireBullet(_namePool, bullet, muzzle, damage);
}

// Pick runs again for each shot, so a level changed in mid-burst alters the shots that are left.
// Super mode takes the last count and gap, but the damage stays that of the level.
Routine Escort::Burst(Name bullet, const std::vector<float>& damage, const std::vector<int>& counts,
                      const std::vector<float>& gaps, bool super) {
    for (int shot = 0; shot < Pick(counts, super); ++shot) {
        Shoot(bullet, object(), Pick(damage));
        co_await Wait(Pick(gaps, super));
    }
}

void Escort::Transform(bool super) { _anim->Restart(super ? "Transform-Super" : "Transform-Normal"); }
