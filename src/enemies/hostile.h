#pragma once

// What units, guns and projectiles share: their pool, their way of flying, and their dealings with the ship.

#include <optional>

#include "engine/core/math.h"
#include "engine/core/name.h"

namespace engine {
class Object;
}

inline const engine::Name kEnemyPool = "enemy";

inline const engine::Name kShipTag = "Player";
inline const engine::Name kShieldTag = "Shiel";
inline const engine::Name kBombTag = "Bomb";
inline const engine::Name kScreenTag = "onscreen";

inline constexpr float kStraightDown = 180;  // as a heading

// One frame's flight along the object's own up.
void FlyForward(engine::Object& object, float speed);

// One frame's turn: `degrees` when the target is square to one side, less as the object lines up. None while paused.
void SteerTowards(engine::Object& object, engine::Vec3 target, float degrees);

// A destroyed ship is still aimed at, where it died; these are empty only when the scene has no ship.
std::optional<engine::Vec3> ShipPosition();
std::optional<engine::Vec3> ShipAimPoint();

void HurtShip(float damage);
