#pragma once

#include <span>

#include "engine/scene/object.h"

class EnemyBase;

// What the player's weapons can hurt, told by an object's tag.
enum class TargetKind { none, enemy, boss, stone };

TargetKind KindOfTarget(const engine::Object& object);

// Deals damage in the way that the target's kind takes it; a meteor takes whole points only. False for other objects.
bool DamageTarget(engine::Object& object, float damage);

inline constexpr float kBeamReach = 15;

// One frame of a beam's contact. Bosses and meteors take nothing from it.
void BurnTarget(engine::Object& object, float damage);

// The enemies on screen; none outside a battle. Not to be kept across a hit, which may change the list.
std::span<engine::Ref<EnemyBase>> ListedEnemies();

// The object of the first of them, or null.
engine::Object* FirstListedEnemy();
