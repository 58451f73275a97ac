/*
 * Moves the shots that fly without steering; they differ in where their speed comes from and in
 * what they drop. Most run the base OnFrame for hits and the play area, and then fly forward. The
 * boomerang replaces it, hits by trigger alone and has its own exits.
 */
#include "enemies/shots/straight.h"

#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(BulletLookDown);
ENGINE_COMPONENT(BulletChangeSpeed);
ENGINE_COMPONENT(BulletTwoTurn);
ENGINE_COMPONENT(BulletBumer);

namespace {

constexpr float kBoomerangExitY = 7;
constexpr float kSideHeadings[] = {90, -90};

}  // namespace

void BulletLookDown::OnFrame() {
    BulletEnemyBase::OnFrame();
    FlyForward(object(), shot._speed);
}

void BulletChangeSpeed::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletEnemyBase::Init(values, pos, rot);
    // A tween left from the last launch would go on writing _speedValue.
    object().CancelTweens();
    Start(Delay());
}

Routine BulletChangeSpeed::Delay() {
    _speedValue = shot._firstSpeed;
    co_await Wait(shot._timeChangeSpeed);
    // With speeds 6 and 2, a wait of 1 and a change of 0.5, the shot flies at 6 for one second and
    // is down to 2 half a second later.
    TweenValue(shot._firstSpeed, shot._delaySpeed, shot._timeDelayChange, [this](float speed) { _speedValue = speed; });
}

void BulletChangeSpeed::OnFrame() {
    BulletEnemyBase::OnFrame();
    FlyForward(object(), _speedValue);
}

void BulletTwoTurn::Bind(Binder& bind) {
    BulletLookDown::Bind(bind);
    bind.Required("_waitTurn", _waitTurn);
    bind.Required("_nameBull", _nameBull);
}

void BulletTwoTurn::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletLookDown::Init(values, pos, rot);
    Start(DropPairs());
}

Routine BulletTwoTurn::DropPairs() {
    for (;;) {
        co_await Wait(_waitTurn);
        for (float heading : kSideHeadings) LaunchShot(_nameBull, shot, object().position(), {0, 0, heading});
    }
}

void BulletBumer::Bind(Binder& bind) {
    BulletEnemyBase::Bind(bind);
    // Bound straight into shot, because OnEnabled reads these values before Init has filled it.
    bind.Required("_firstSpeed", shot._firstSpeed);
    bind.Required("_delaySpeed", shot._delaySpeed);
    bind.Required("_timeDelayChange", shot._timeDelayChange);
}

void BulletBumer::OnEnabled() {
    object().CancelTweens();
    // The heading stays as it is, so the shot turns back only where the two speeds differ in sign:
    // going from 5 to -5, it stops at 0 and then flies backwards.
    TweenValue(shot._firstSpeed, shot._delaySpeed, shot._timeDelayChange, [this](float speed) { shot._speed = speed; });
}

void BulletBumer::OnFrame() {
    FlyForward(object(), shot._speed);
    if (object().position().y > kBoomerangExitY || Lost()) ReturnToPool();
}

void BulletBumer::OnTriggerEnter(Collider& other) {
    if (other.tag() != kShipTag) return;
    HurtShip(shot._damge);
    ReturnToPool();
}
