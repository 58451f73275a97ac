/*
 * Carries a shot of the player's side from launch to its return to the pool. An Init call places
 * and arms it; then each frame checks the play area and casts for a target. A hit passes through
 * DoTriggerEnter2D, CheckListEnemy and DoOnDestroy, where the damage is dealt. Nothing here moves
 * the shot: the kinds do that, in their own DoUpdate.
 */
#include "arsenal/bullets/bullet_player_base.h"

#include <algorithm>

#include "arsenal/targets.h"
#include "battle/my_pool.h"
#include "engine/engine.h"

using namespace engine;

void BulletPlayerBase::Bind(Binder& bind) {
    bind.Optional("speed", speed);
    bind.Optional("EffectDestoy", EffectDestoy);
    bind.Required("namePool", namePool);
    if (!bind.Optional("_origi", _origi)) _origi = object();
    bind.Optional("_size", _size);
    bind.Optional("_distance", _distance);
    bind.Optional("_layer", _layer);
    bind.Optional("_layer1", _layer1);
}

void BulletPlayerBase::Init(Object& trs, float damage, Object* /*target*/) {
    object().SetPosition(trs.position());
    object().SetAngles(trs.angles());
    _damage = damage;
    _checkFire = true;
    BeginShot();
}

void BulletPlayerBase::InitBulletSlot1(Object& trs, float damage, int /*countBullet*/) {
    // Named in full, so that a kind's own Init is not run instead.
    BulletPlayerBase::Init(trs, damage);
}

void BulletPlayerBase::InitBlPlayer2(Object&, float, int, Vec3, Player2Control*) { BeginShot(); }

void BulletPlayerBase::InitMiniGun2(Object&, float, float) { BeginShot(); }

// Pooled bullets keep their fields. With the old list, an enemy hit on the last flight could not
// be hurt on this one. A kind that pierces must clear _destroyWithEnemy after this call.
void BulletPlayerBase::BeginShot() {
    _destroyWithEnemy = true;
    _listEnemy.clear();
}

void BulletPlayerBase::OnFrame() {
    if (Time::delta() > 0) DoUpdate();
}

void BulletPlayerBase::DoUpdate() {
    if (!InPlayArea()) ReturnToPool();
    TestForHit();
}

std::optional<CastHit> BulletPlayerBase::Cast(LayerMask mask) const {
    // An empty mask hits nothing, so with an empty _layer1 a bullet counts as outside the play
    // area.
    if (mask.bits == 0) return std::nullopt;
    return BoxCast(_origi->position(), _size, object().heading(), {0, 1}, _distance, mask);
}

void BulletPlayerBase::TestForHit() {
    if (!_checkFire) return;
    if (const auto hit = Cast(_layer)) DoTriggerEnter2D(*hit->collider, Vec3(hit->point, 0));
}

void BulletPlayerBase::DoTriggerEnter2D(Collider& col, Vec3 point) {
    if (KindOfTarget(col.object()) == TargetKind::none) return;
    if (_destroyWithEnemy) ReturnToPool();
    CheckListEnemy(col.object(), point);
}

void BulletPlayerBase::CheckListEnemy(Object& obj, Vec3 point) {
    if (std::ranges::find(_listEnemy, Ref<Object>(obj)) != _listEnemy.end()) return;
    // Listed before the damage is tried, so an object that refuses it is not tried again by this
    // shot.
    _listEnemy.emplace_back(obj);
    DoOnDestroy(obj, point);
}

void BulletPlayerBase::DoOnDestroy(Object& obj, Vec3 point) {
    if (!DamageTarget(obj, _damage)) return;
    ShowEffect(point);
    CancelDeferred();
}

void BulletPlayerBase::FlyAhead() { object().Move(object().up() * (speed * Time::delta())); }

void BulletPlayerBase::ShowEffect(Vec3 point) {
    if (!EffectDestoy.empty()) MyPool::Create(namePool, EffectDestoy, point).SetAngles(object().angles());
}

void BulletPlayerBase::ReturnToPool() { MyPool::DeActive(namePool, object()); }
