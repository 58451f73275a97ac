/*
 * Launches shots that steer for a limited time. Init starts Steer, which keeps _checkFind set for
 * as long as the kind's Guide runs, and each kind's OnFrame turns only while it is set. Strike
 * ends the hitting and the picture but leaves the object flying until a deferred call returns it
 * to the pool.
 */
#include "enemies/shots/homing.h"

#include "enemies/hostile.h"
#include "engine/render/particles.h"

using namespace engine;

ENGINE_COMPONENT(BulletFollowPlayer);
ENGINE_COMPONENT(RocketOneTurn);

namespace {

constexpr double kUnseenSeconds = 10;
constexpr double kFollowSeconds = 3;
constexpr double kSwerveSeconds = 0.5;
constexpr double kRocketSteerSeconds = 2.25;
constexpr Vec3 kBelowTheScreen{0, -8, 0};

}  // namespace

void HomingShot::Bind(Binder& bind) {
    BulletEnemyBase::Bind(bind);
    bind.Required("speedRoation", speedRoation);
    bind.Required("render", render);
    bind.Required("line", line);
}

void HomingShot::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletEnemyBase::Init(values, pos, rot);
    // A struck rocket can leave the play area and be pooled before its 10 seconds are over. The
    // call still pending would then end this new launch early.
    CancelDeferred();
    render->SetEnabled(true);
    line->Play();
    Start(Steer());
}

Routine HomingShot::Steer() {
    _checkFind = true;
    co_await Guide();
    _checkFind = false;
}

void HomingShot::Strike(Name tag) {
    _checkFire = false;
    render->SetEnabled(false);
    line->Stop();
    Defer(kUnseenSeconds, &HomingShot::deactive);
    if (tag == kShipTag) HurtShip(shot._damge);
}

Routine BulletFollowPlayer::Guide() { co_await Wait(kFollowSeconds); }

void BulletFollowPlayer::OnFrame() {
    if (const Collider* other = _checkFire ? Touching() : nullptr; other && StopsShots(other->tag()))
        Strike(other->tag());
    if (const auto ship = ShipAimPoint(); ship && _checkFind) SteerTowards(object(), *ship, speedRoation);
    FlyForward(object(), shot._speed);
    // After a strike _checkFire is false, and the return is left to the deferred call.
    if (_checkFire && Lost()) ReturnToPool();
}

Routine RocketOneTurn::Guide() {
    target = object().position();
    // The point is one unit further out at the same height: x 2 gives 3, and x -2 gives -3.
    target.x += target.x > 0 ? 1 : -1;
    co_await Wait(kSwerveSeconds);
    target = ShipAimPoint().value_or(kBelowTheScreen);
    co_await Wait(kRocketSteerSeconds);
}

void RocketOneTurn::OnFrame() {
    BulletEnemyBase::OnFrame();
    if (_checkFind) SteerTowards(object(), target, speedRoation);
    FlyForward(object(), shot._speed);
}

// A spent rocket still circles its target, and must not hit again while nobody can see it.
void RocketOneTurn::OnTriggerEnter(Collider& other) {
    if (_checkFire && (other.tag() == kShipTag || other.tag() == kShieldTag)) Strike(other.tag());
}
