/*
 * Flies a pooled black hole to a point and blows it up there. Init sets the target and speed,
 * OnFrame moves it and starts Countdown on arrival, and Countdown switches the blast on and off
 * and returns the object to its pool, 2.35 seconds after arrival.
 */
#include "enemies/bosses/black_hole.h"

#include "battle/my_pool.h"
#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(UltimateBoss3);

namespace {

constexpr float kFuseSeconds = 1.75f;
constexpr float kBlastSeconds = 0.6f;
constexpr float kBlastDamage = 100;

}  // namespace

void UltimateBoss3::Bind(Binder& bind) {
    bind.Required("_blackHole", _blackHole);
    bind.Required("_fire", _fire);
    bind.Required("_box", _box);
}

void UltimateBoss3::Init(Vec3 target, float speed) {
    _target = target;
    _speed = speed;
    // A reused hole still has this set from its last flight, and would not count down again.
    _check = false;
}

void UltimateBoss3::ThrowInto(Rect area, float speed) {
    Init({Random().Float(area.min.x, area.max.x), Random().Float(area.min.y, area.max.y), 0}, speed);
}

void UltimateBoss3::OnFrame() {
    object().SetPosition(MoveTowards(object().position(), _target, _speed * Time::delta()));
    // MoveTowards ends exactly on the target, so comparing the floats for equality works. _check
    // keeps later frames from starting another countdown.
    if (_check || object().position().y != _target.y) return;
    _check = true;
    Start(Countdown());
}

Routine UltimateBoss3::Countdown() {
    co_await Wait(kFuseSeconds);
    ShowBlast(true);
    co_await Wait(kBlastSeconds);
    // Puts the object back into its flying look for its next use.
    ShowBlast(false);
    MyPool::DeActive(kEnemyPool, object());
}

void UltimateBoss3::ShowBlast(bool blasting) {
    _blackHole->SetActive(!blasting);
    _fire->SetActive(blasting);
    _box->SetEnabled(blasting);
}

void UltimateBoss3::OnTriggerEnter(Collider& other) {
    if (other.tag() == kShipTag) HurtShip(kBlastDamage);
}
