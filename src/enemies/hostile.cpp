/*
 * Moves and turns hostile objects one frame at a time, and reaches the ship through PlayerControl.
 */
#include "enemies/hostile.h"

#include "arsenal/player_control.h"
#include "engine/engine.h"

using namespace engine;

void FlyForward(Object& object, float speed) { object.Move(object.up() * (speed * Time::delta())); }

void SteerTowards(Object& object, Vec3 target, float degrees) {
    if (Time::delta() == 0) return;
    const Vec2 wanted = Normalized(Vec2(target - object.position()));
    const Vec3 up = object.up();
    // This is the sine of the angle to the target: up (0, 1) and a target at (1, 0) give 1, so the
    // heading drops by the full `degrees`.
    const float toTheRight = wanted.x * up.y - wanted.y * up.x;
    object.SetHeading(object.heading() - toTheRight * degrees);
}

std::optional<Vec3> ShipPosition() {
    if (!PlayerControl::_instance) return std::nullopt;
    return PlayerControl::_instance->object().position();
}

std::optional<Vec3> ShipAimPoint() {
    if (!PlayerControl::_instance) return std::nullopt;
    return PlayerControl::_instance->_box->position();
}

void HurtShip(float damage) { PlayerControl::_instance->Hit(damage); }
