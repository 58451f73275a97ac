/*
 * Takes a missile through three phases: flight to its parking place, aiming at the ship, and
 * launch. _checkWait marks that the countdown has begun and _checkFire that it has ended; Init
 * clears both for each new use. From launch on the missile no longer steers, and its speed runs
 * from _firstSpeed to _delaySpeed.
 */
#include "enemies/bosses/missile.h"

#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(UltimateBoss5);

namespace {

constexpr float kAimDegreesPerFrame = 12;  // with the ship at a right angle
constexpr float kLowestY = -6;

}  // namespace

void UltimateBoss5::Bind(Binder& bind) {
    BulletEnemyBase::Bind(bind);
    bind.Required("_sight", _sight);
}

void UltimateBoss5::Init(const ShotValues& values, Vec3 pos, Vec3 rot) {
    BulletEnemyBase::Init(values, pos, rot);
    // A speed tween left from the last flight would go on writing shot._speed.
    object().CancelTweens();
    _sight->Hide();
    _checkWait = false;
    _checkFire = false;
}

void UltimateBoss5::OnFrame() {
    BulletEnemyBase::OnFrame();
    Object& missile = object();
    // The base's step may already have taken the missile out of play.
    if (!missile.active()) return;
    if (_checkFire) {
        FlyForward(missile, shot._speed);
    } else if (parked()) {
        if (const auto ship = ShipAimPoint()) SteerTowards(missile, *ship, kAimDegreesPerFrame);
        // The exchange yields false on the first parked frame only, so a single countdown starts.
        if (!std::exchange(_checkWait, true)) Start(Countdown());
    } else {
        missile.SetPosition(MoveTowards(missile.position(), _target, shot._speed * Time::delta()));
    }
    if (missile.position().y < kLowestY) ReturnToPool();
}

bool UltimateBoss5::parked() const {
    const Vec3 position = object().position();
    return position.x == _target.x || position.y == _target.y;
}

Routine UltimateBoss5::Countdown() {
    _sight->Show();
    // Missiles with ids 1, 2 and 3 that park together launch one second apart.
    co_await Wait(id);
    _sight->Hide();
    _checkFire = true;
    TweenValue(shot._firstSpeed, shot._delaySpeed, shot._timeChangeSpeed, [this](float speed) { shot._speed = speed; });
}
