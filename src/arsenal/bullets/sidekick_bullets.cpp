/*
 * Flies two sidekick shots that fire further bullets from their own muzzles, with the damage they
 * were launched with. The shell splits on a hit or when its fuse runs out, and both ways lead
 * through Split. The carrier runs an endless volley routine beside its flight.
 */
#include "arsenal/bullets/sidekick_bullets.h"

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/gunnery.h"
#include "engine/engine.h"

using namespace engine;

ENGINE_COMPONENT(BulletSlot1);
ENGINE_COMPONENT(BulletSidekick6);

namespace {

constexpr int kWidestFan = 7;

}  // namespace

void BulletSlot1::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("_waitTime", _waitTime);
    bind.Required("_nameBull", _nameBull);
    bind.Required("_posAttack", _posAttack, kWidestFan);
}

void BulletSlot1::InitBulletSlot1(Object& trs, float damage, int countBullet) {
    BulletPlayerBase::InitBulletSlot1(trs, damage, countBullet);
    _countBull = countBullet;
    Start(Fuse());
}

void BulletSlot1::DoUpdate() {
    BulletPlayerBase::DoUpdate();
    FlyAhead();
}

void BulletSlot1::DoTriggerEnter2D(Collider& col, Vec3 point) {
    BulletPlayerBase::DoTriggerEnter2D(col, point);
    Split();
}

// The fuse shows the effect and returns the shell itself, since no hit has done so.
Routine BulletSlot1::Fuse() {
    co_await Wait(_waitTime);
    Split();
    ShowEffect(object().position());
    ReturnToPool();
}

void BulletSlot1::Split() {
    // A count of 5 fires muzzles 0 to 4; a count above kWidestFan would run past the list that
    // Bind asks for.
    for (int muzzle = 0; muzzle < _countBull; ++muzzle)
        FireBullet(namePool, _nameBull, *At(_posAttack, muzzle), _damage);
}

void BulletSidekick6::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("_nameBullet", _nameBullet);
    bind.Required("_posAttack", _posAttack, 2);
    bind.Required("_timeRate", _timeRate, SlotMinigunBase::kLevels);
}

void BulletSidekick6::Init(Object& trs, float damage, Object* target) {
    BulletPlayerBase::Init(trs, damage, target);
    _destroyWithEnemy = false;
    // The interval is fixed at launch, so a level stored later counts from the next carrier on.
    Start(Volleys(At(_timeRate, StoredLevel("AttackSidekick6", SlotMinigunBase::kLevels))));
}

void BulletSidekick6::DoUpdate() {
    BulletPlayerBase::DoUpdate();
    FlyAhead();
}

Routine BulletSidekick6::Volleys(float interval) {
    for (;;) {
        // The wait comes first, so the first pair leaves one interval after launch.
        co_await Wait(interval);
        for (const auto& muzzle : _posAttack) FireBullet(namePool, _nameBullet, *muzzle, _damage);
    }
}
