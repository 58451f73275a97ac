/*
 * Flies one enemy unit. A path method such as Line or Follow goes through Begin, which places the
 * unit and sets the mode that OnFrame acts on from then on. Turns, swings and timed stops run
 * beside that flight as routines and change only the heading or the speed. The speed itself is
 * kept in the EnemyBase, and Begin does not reset it. Enabling the unit clears its mode, so a path
 * has to be given after that.
 */
#include "enemies/moving_control.h"

#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(MovingControl);

namespace {

constexpr Rect kFlightArea{{-6, -10}, {6, 10}};
constexpr Rect kRoamingArea{{-4, 1}, {4, 5}};
constexpr float kShortestSilence = 0.75f;  // seconds until a new unit may fire
constexpr float kLongestSilence = 1.75f;
constexpr float kHomingDegrees = 6;  // a frame
constexpr float kAcceleration = 3;
constexpr int kHoverSpreadDegrees = 15;

// The path routines share this name, so Begin can stop them without stopping Create, which still
// has to arm the guns.
const Name kPath = "Path";

float RoamingHeight() { return Random().Float(kRoamingArea.min.y, kRoamingArea.max.y); }

}  // namespace

void MovingControl::Bind(Binder& bind) { bind.Required("E", E); }

void MovingControl::OnEnabled() {
    movingType = MovingType::none;
    E->_checkFire = false;
    Start(Create());
}

Routine MovingControl::Create() {
    co_await Wait(Random().Float(kShortestSilence, kLongestSilence));
    E->_checkFire = true;
}

void MovingControl::OnFrame() {
    switch (movingType) {
        case MovingType::none: return;
        case MovingType::line: FlyForward(object(), E->speed); break;
        case MovingType::follow: Home(); break;
        case MovingType::random: Roam(); break;
    }
    // The speed changes by at most 3 a second and stops at the target: from 2 to 5 takes one
    // second.
    if (_checkChangeSpeed) E->speed = MoveTowards(E->speed, E->_speedDelay, kAcceleration * Time::delta());
    // While turns are still to come the count is above 0 and keeps a unit alive outside the area.
    // A unit without a path has returned above and is not removed here.
    if (_count <= 0 && !kFlightArea.Contains(object().position())) E->des(true);
}

void MovingControl::Home() {
    const auto ship = ShipAimPoint();
    if (!ship) {
        // The mode is changed for good: the unit flies straight from the next frame on, and does
        // not home again if a ship reappears.
        movingType = MovingType::line;
        return;
    }
    SteerTowards(object(), *ship, kHomingDegrees);
    FlyForward(object(), E->speed);
}

void MovingControl::Roam() {
    const Vec3 next = MoveTowards(object().position(), _target, E->speed * Time::delta());
    object().SetPosition(next);
    // MoveTowards lands on the target instead of passing it, so this exact comparison does come
    // true.
    if (Vec2(next) == Vec2(_target)) MoveRandom();
}

void MovingControl::MoveRandom() {
    _target = {Random().Float(kRoamingArea.min.x, kRoamingArea.max.x), RoamingHeight(), 0};
    E->speed = _speedRandom;
}

// Tweens and deferred calls outlast a return to the pool, so a new path first ends those of the last life.
void MovingControl::Begin(MovingType type, Vec3 pos, float heading) {
    StopRoutine(kPath);
    CancelDeferred();
    object().CancelTweens();
    movingType = type;
    _count = 0;
    _checkChangeSpeed = false;
    object().SetPosition(pos);
    object().SetAngles({0, 0, heading});
}

void MovingControl::Line(Vec3 pos, float heading) { Begin(MovingType::line, pos, heading); }

void MovingControl::OneTurn(Vec3 pos, float heading, Turn turn) {
    Line(pos, heading);
    // Set after Line, because Begin has just put the count back to 0.
    _count = 1;
    Start(OneTurnCoroutinne(heading, turn), kPath);
}

void MovingControl::TwoTurn(Vec3 pos, float heading, Turn first, Turn second) {
    Line(pos, heading);
    _count = 2;
    Start(TwoTurnCoroutinne(heading, first, second), kPath);
}

Routine MovingControl::OneTurnCoroutinne(float heading, Turn turn) {
    co_await Wait(turn.delay);
    // The routine ends when the tween starts, not when it is complete; the count drops only at the
    // tween's end.
    TweenHeading(heading, turn.heading, turn.seconds).Eased(turn.ease).Then([this] { CheckDesOutSence(); });
}

Routine MovingControl::TwoTurnCoroutinne(float heading, Turn first, Turn second) {
    co_await OneTurnCoroutinne(heading, first);
    // The wait for the second turn runs from the start of the first tween, so the length of that
    // tween is added. With first.seconds 1 and second.delay 0.5 it waits 1.5, which is 0.5 after
    // the first turn is complete.
    second.delay += first.seconds;
    co_await OneTurnCoroutinne(first.heading, second);
}

Tween& MovingControl::TweenHeading(float from, float to, float seconds) {
    return TweenValue(from, to, seconds, [this](float heading) { RotationZ(heading); });
}

void MovingControl::Zigzag(Vec3 pos, float heading, float swingSeconds, float swingDegrees) {
    Line(pos, heading);
    Start(ChangeAngle(swingSeconds, swingDegrees), kPath);
}

Routine MovingControl::ChangeAngle(float swingSeconds, float swingDegrees) {
    for (;;) {
        co_await Wait(1);
        const float heading = object().heading();
        // With a swing of 40, a heading of 200 goes to 160, and the next swing brings it back to
        // 200. The heading is read anew each second, so a swing should be over within that second.
        TweenHeading(heading, heading + (heading > kStraightDown ? -swingDegrees : swingDegrees), swingSeconds);
    }
}

void MovingControl::ChangeSpeed(Vec3 pos, float targetSpeed, float heading) {
    Line(pos, heading);
    E->_speedDelay = targetSpeed;
    _checkChangeSpeed = true;
}

void MovingControl::Follow(Vec3 pos, float heading) { Begin(MovingType::follow, pos, heading); }

void MovingControl::LookPlayer(Vec3 pos, float heading) {
    const auto ship = ShipPosition();
    Line(pos, ship ? HeadingOf(*ship - pos) : heading);
}

void MovingControl::MoveRandom(Vec3 pos, float heading, float entrySeconds, float roamingSpeed) {
    Begin(MovingType::random, pos, heading);
    _speedRandom = roamingSpeed;
    _target = {pos.x, RoamingHeight(), 0};
    // The first target lies straight below the entry point. Reaching it or the end of
    // entrySeconds, whichever is first, brings the first random target and the roaming speed.
    Defer(entrySeconds, [this] { MoveRandom(); });
}

void MovingControl::OneTarget(Vec3 pos, float heading, float flightSeconds) {
    Line(pos, heading + static_cast<float>(Random().Int(-kHoverSpreadDegrees, kHoverSpreadDegrees)));
    Start(OneTargetCoroutine(flightSeconds), kPath);
}

Routine MovingControl::OneTargetCoroutine(float seconds) {
    co_await Wait(seconds);
    // The mode stays line, so the unit stands still because its speed is 0, and it keeps that
    // speed until another is set.
    E->speed = 0;
}
