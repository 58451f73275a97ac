/*
 * Flies two kinds of bomb up to a random height, where they go off, or sooner if the cast in
 * DoUpdate meets something they can damage. RisingBomb owns the flight and the switch between
 * flying and blast looks, and leaves GoOff to each kind. From then on the blast circle reports
 * what it reaches through OnTriggerEnter, while the cast keeps running beside it.
 */
#include "arsenal/bullets/rising_bombs.h"

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "arsenal/gunnery.h"
#include "arsenal/targets.h"
#include "engine/engine.h"
#include "engine/render/particles.h"

using namespace engine;

ENGINE_COMPONENT(BlMinigun8);
ENGINE_COMPONENT(BulletSidekick5);

namespace {

constexpr float kLowestLimit = 2.5f;
constexpr float kHighestLimit = 4;
constexpr double kBurstSeconds = 0.75;
constexpr int kPulses = 4;
constexpr double kPulseSeconds = 0.1;
constexpr double kSecondsBetweenPulses = 0.4;

}  // namespace

void RisingBomb::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("_blMin", _blMin);
    bind.Required("_blMax", _blMax);
    bind.Required("_circle", _circle);
    bind.Required("_listSpeed", _listSpeed, _levels);
}

void RisingBomb::Init(Object& trs, float damage, Object* target) {
    BulletPlayerBase::Init(trs, damage, target);
    _check = false;
    ShowBlast(false);
    _limit = Random().Float(kLowestLimit, kHighestLimit);
    // Read anew at each launch, because the sidekick's bomb sets its speed to 0 when it goes off.
    speed = At(_listSpeed, StoredLevel(_levelKey, _levels));
}

void RisingBomb::ShowBlast(bool shown) {
    _blMin->SetActive(!shown);
    _blMax->SetActive(shown);
    _circle->SetEnabled(shown);
}

void RisingBomb::DoUpdate() {
    if (!InPlayArea()) ReturnToPool();
    if (const auto hit = Cast(_layer)) DoTrigger(*hit->collider);
    // A mine set off below its limit still climbs to it during the burst.
    if (object().position().y < _limit)
        FlyAhead();
    else if (!_check)
        GoOff();
}

void RisingBomb::DoTrigger(Collider& col) {
    if (DamageTarget(col.object(), _damage)) GoOff();
}

BlMinigun8::BlMinigun8() : RisingBomb("AttackMinigun8", MinigunBase::kLevels) {}

void BlMinigun8::GoOff() {
    // The cast can hit again in later frames, and must not start a second burst beside the first.
    if (!_check) Start(Fire());
}

Routine BlMinigun8::Fire() {
    _check = true;
    ShowBlast(true);
    co_await Wait(kBurstSeconds);
    ReturnToPool();
}

void BlMinigun8::OnTriggerEnter(Collider& other) {
    if (KindOfTarget(other.object()) != TargetKind::stone) DamageTarget(other.object(), _damage);
}

BulletSidekick5::BulletSidekick5() : RisingBomb("AttackSidekick5", SlotMinigunBase::kLevels) {}

void BulletSidekick5::GoOff() {
    _check = true;
    speed = 0;
    // Pulses left running from an earlier touch would return the bomb to the pool too early.
    StopRoutines();
    Start(Pulses());
}

// A boss outlasts any touch, so bombs would gather on it for good, each hurting it fifty times a second.
void BulletSidekick5::DoTrigger(Collider& col) {
    if (!_check || KindOfTarget(col.object()) != TargetKind::boss) RisingBomb::DoTrigger(col);
}

Routine BulletSidekick5::Pulses() {
    // Four rounds of 0.1 and 0.4 seconds keep the bomb out for about 2 seconds after the last
    // GoOff.
    for (int pulse = 0; pulse < kPulses; ++pulse) {
        ShowBlast(true);
        co_await Wait(kPulseSeconds);
        _blMax->Get<Particles>().Play();
        _circle->SetEnabled(false);
        co_await Wait(kSecondsBetweenPulses);
    }
    ReturnToPool();
}

void BulletSidekick5::OnTriggerEnter(Collider& other) { DamageTarget(other.object(), _damage); }
