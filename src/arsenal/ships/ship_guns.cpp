/*
 * Holds the steps that the ships' guns share: choosing a run of muzzles, flashing, and firing one
 * shot or a volley from a single named pool.
 */
#include "arsenal/ships/ship_guns.h"

#include "engine/engine.h"

using namespace engine;

namespace {

const Name kFlashState = "Flash";

}  // namespace

MuzzleView MuzzleRun::of(const Muzzles& muzzles) const {
    // subspan itself checks nothing. A run {2, 4} on five muzzles would end at index 5, and that
    // index is reported with the size 5.
    if (first + count > muzzles.size()) ThrowOutsideTable(static_cast<long long>(first + count) - 1, muzzles.size());
    return MuzzleView(muzzles).subspan(first, count);
}

void ShipGuns::Bind(Binder& bind) {
    bind.Required("_namePool", _namePool);
    bind.Optional("_muzzleFlash", _muzzleFlash);
}

void ShipGuns::FlashMuzzle() const {
    if (_muzzleFlash) _muzzleFlash->Restart(kFlashState);
}

BulletPlayerBase& ShipGuns::Shoot(Name bullet, Object& muzzle, float damage) const {
    return FireBullet(_namePool, bullet, muzzle, damage);
}

void ShipGuns::Volley(Name bullet, MuzzleView muzzles, float damage, Object* target) const {
    for (const auto& muzzle : muzzles) FireBullet(_namePool, bullet, *muzzle, damage, target);
}
