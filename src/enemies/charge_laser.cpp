/*
 * Runs a laser through an endless six-second cycle of quiet, charge and beam. Enabling the object
 * starts the cycle in Create, which turns on the effect, the laser and its collider, then awaits
 * DeActive to turn them off. Meanwhile each frame pins the line between _origin and _endObj, and
 * the collider's triggers deal the damage.
 */
#include "enemies/charge_laser.h"

#include "enemies/enemy_base.h"
#include "enemies/hostile.h"
#include "engine/physics/collider.h"
#include "engine/render/ribbons/line.h"

using namespace engine;

ENGINE_COMPONENT(LazerEnemy);

namespace {

constexpr double kQuietSeconds = 4;
constexpr double kChargeSeconds = 1;
constexpr double kBeamSeconds = 1;
constexpr double kSecondsBetweenBurns = 0.6;
constexpr float kBeamWidth = 0.75f;
constexpr float kWidenSeconds = 0.1f;
constexpr float kBeamEndY = -10;
constexpr float kExtendSeconds = 0.15f;

}  // namespace

void LazerEnemy::Bind(Binder& bind) {
    bind.Required("_base", _base);
    bind.Required("_origin", _origin);
    bind.Required("_endObj", _endObj);
    bind.Required("_laser", _laser);
    bind.Required("_effect", _effect);
    bind.Required("_line", _line);
    bind.Optional("_lineMin", _lineMin);
    bind.Required("_box", _box);
    bind.Optional("CheckPlayer", CheckPlayer);
}

// The object can be switched off in mid-beam, so what the last run left on is cleared first. The
// end object is run out here, while the laser is still hidden, and not with each beam.
void LazerEnemy::OnEnabled() {
    StopRoutines();
    object().CancelTweens();
    _laser->Hide();
    _effect->Hide();
    _box->SetEnabled(false);
    Start(Create());
    TweenValue(_origin->position().y, kBeamEndY, kExtendSeconds, [this](float y) { Set(y); });
}

// Where a beam pointing straight down would reach `y`. It is laid along the object's up, so that on a tilted unit the
// beam that shows is still the beam that hurts.
void LazerEnemy::Set(float y) {
    const Vec3 start = object().position();
    // The difference in y serves as a length: from y 4 down to -10, the end lies 14 units along
    // up, whatever the tilt.
    _endObj->SetPosition(start + object().up() * (start.y - y));
}

Routine LazerEnemy::Create() {
    for (;;) {
        co_await Wait(kQuietSeconds);
        if (CheckPlayer) Aim();
        _effect->Show();
        co_await Wait(kChargeSeconds);
        _laser->Show();
        TweenWidth(0, kBeamWidth);
        _box->SetEnabled(true);
        co_await DeActive();
    }
}

Routine LazerEnemy::DeActive() {
    co_await Wait(kBeamSeconds);
    // The beam stops hurting as soon as it starts to narrow, but hiding it waits for the tween, or
    // the narrowing would not be seen.
    TweenWidth(kBeamWidth, 0).Then([this] { _laser->Hide(); });
    _effect->Hide();
    _box->SetEnabled(false);
}

// Never upwards: a ship above the laser is aimed at in its mirror image.
void LazerEnemy::Aim() {
    const auto ship = ShipPosition();
    if (!ship) return;
    const Vec3 offset = *ship - object().position();
    object().SetAngles({0, 0, HeadingOf({offset.x, -std::abs(offset.y)})});
}

Tween& LazerEnemy::TweenWidth(float from, float to) {
    return TweenValue(from, to, kWidenSeconds, [this](float width) { _line->SetWidth(width); });
}

void LazerEnemy::OnFrame() {
    for (Line* line : {_line.get(), _lineMin.get()}) {
        if (line == nullptr) continue;
        line->SetPoint(0, _origin->position());
        line->SetPoint(1, _endObj->position());
    }
}

void LazerEnemy::OnTriggerEnter(Collider& other) {
    if (other.tag() == kShipTag) Burn();
}

void LazerEnemy::OnTriggerStay(Collider& other) {
    // Burn stamps _time on entry too, so a ship that stays in for the whole one-second beam is
    // burned on entry and once more about 0.6 seconds later.
    if (other.tag() == kShipTag && Time::Reached(_time + kSecondsBetweenBurns)) Burn();
}

void LazerEnemy::Burn() {
    _time = Time::now();
    HurtShip(_base->_damge);
}
